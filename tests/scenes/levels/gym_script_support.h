#pragma once
// Shared by the script tests of the gym and gym-cleaning levels: their step tables and the
// script tests' trace checks.

#include "gym_support.h"
#include "trace_support.h"
