# The exercise mat under the heroine at station 2 of the gym level (Armatures/trainerForGym2/...).
from assetgen.art import *

PICTURES = {
    "trainerForGym2/mat.png": pic(300, 40, rrect(0, 4, 300, 32, 14, "#2ab7a9", "ink", 3),
                                  rect(14, 16, 272, 4, "#7fe0d4"), rrect(0, 4, 30, 32, 14, "#1e8c81", "ink", 3),
                                  rrect(270, 4, 30, 32, 14, "#1e8c81", "ink", 3)),
}
