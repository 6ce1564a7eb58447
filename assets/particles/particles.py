# Particle systems (particles/NAME.plist, each with its texture particles/NAME.png).
from assetgen.particles import system

PARTICLES = {
    "sampleFoam.plist": system("foam"),
    "sampleBurst.plist": system("burst"),
}
