# Particle systems of the stage dance level (particles/NAME.plist): the click sparkle (made
# and never started), the sparkle over the stage when a decoration is chosen, the magic and
# the hearts when the dancer comes on and the show starts, and the two falling sparkles of
# the scene file (the player switches the first on and off; the second is never started).
from assetgen.particles import system

PARTICLES = {
    "click.plist": system("burst", maxParticles=20, duration=0.1, speed=160.0, particleLifespan=0.4,
                          startParticleSize=16.0),
    "stagePar.plist": system("burst", maxParticles=80, duration=0.25, speed=360.0, speedVariance=140.0,
                             particleLifespan=1.0, gravityy=-120.0, sourcePositionVariancex=200.0,
                             sourcePositionVariancey=120.0, startParticleSize=30.0, finishParticleSize=6.0,
                             start=(255, 120, 220), startColorVarianceRed=0.2, startColorVarianceGreen=0.4,
                             startColorVarianceBlue=0.3),
    "magic.plist": system("sparkle", maxParticles=70, duration=1.2, particleLifespan=1.0, speed=90.0,
                          sourcePositionVariancex=90.0, sourcePositionVariancey=160.0, startParticleSize=26.0,
                          finishParticleSize=4.0, start=(190, 140, 255)),
    "heartEx.plist": system("burst", texture="heart", maxParticles=40, duration=0.2, speed=240.0,
                            speedVariance=80.0, particleLifespan=1.2, gravityy=-60.0, startParticleSize=34.0,
                            finishParticleSize=12.0, start=(255, 80, 150), rotationEnd=0.0,
                            rotationEndVariance=30.0),
    "stageFall.plist": system("fall", texture="star", maxParticles=90, speed=80.0, gravityy=-60.0,
                              particleLifespan=5.0, sourcePositionVariancex=420.0, startParticleSize=22.0,
                              finishParticleSize=14.0, start=(255, 220, 90), startColorVarianceRed=0.1,
                              startColorVarianceGreen=0.5, startColorVarianceBlue=0.8, finishColorAlpha=0.8,
                              blendFuncDestination=1),
    "stageFall2.plist": system("fall", texture="heart", maxParticles=40, speed=60.0, gravityy=-40.0,
                               particleLifespan=6.0, sourcePositionVariancex=420.0, startParticleSize=20.0,
                               start=(255, 110, 170), finishColorAlpha=0.8, blendFuncDestination=1),
}
