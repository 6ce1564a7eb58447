# The sparkle around the sound button (found from the root as "particles/tinySound.plist").
from assetgen.particles import system

PARTICLES = {
    "tinySound.plist": system("sparkle", maxParticles=16, particleLifespan=0.9, speed=24.0,
                              sourcePositionVariancex=26.0, sourcePositionVariancey=26.0,
                              startParticleSize=12.0, finishParticleSize=2.0, start=(255, 236, 120)),
}
