# Particle systems every activity level uses (particles/NAME.plist): the burst that marks a
# step done, at the centre of the screen, and the touch trail that follows the finger.
from assetgen.particles import system

PARTICLES = {
    # Success: a one-shot ring of gold and pink stars from the centre of the screen.
    "explosion.plist": system("burst", maxParticles=70, duration=0.2, speed=330.0, speedVariance=120.0,
                              particleLifespan=1.1, gravityy=-160.0, startParticleSize=34.0,
                              finishParticleSize=10.0, startColorVarianceRed=0.2, startColorVarianceGreen=0.5,
                              startColorVarianceBlue=0.6, sourcePositionVariancex=20.0,
                              sourcePositionVariancey=20.0),
    # The touch trail: small twinkles left behind where the finger goes (endless; the level
    # moves, restarts and stops it).
    "tinyExp.plist": system("sparkle", maxParticles=36, particleLifespan=0.5, particleLifespanVariance=0.15,
                            speed=50.0, sourcePositionVariancex=6.0, sourcePositionVariancey=6.0,
                            startParticleSize=16.0, finishParticleSize=3.0, start=(255, 236, 140)),
    # A sparkle that travels with a chosen item from a choice grid to where it goes (the make-up
    # and dress-up levels; the stage level makes one and never starts it).
    "moveParticle.plist": system("sparkle", maxParticles=60, particleLifespan=0.45, particleLifespanVariance=0.1,
                                 speed=40.0, sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
                                 startParticleSize=22.0, finishParticleSize=4.0, start=(255, 200, 250)),
}
