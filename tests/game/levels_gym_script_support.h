#pragma once
// Shared by the script tests of the gym and gym-cleaning levels: their step tables and the
// script tests' trace checks.

#include "levels_gym_support.h"
#include "levels_trace_support.h"
