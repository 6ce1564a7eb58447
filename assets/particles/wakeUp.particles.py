# Particle systems of the wake-up level's scene file (wakeUp.csb): foam at the mouth while
# the teeth are brushed, hairs falling while the hair is combed, and two decorations the
# level stops at set-up (a shine around the heroine and a splash at the sink).
from assetgen.particles import system

PARTICLES = {
    "wakeUpPasteBubbles.plist": system("foam", maxParticles=46, speed=45.0, angleVariance=70.0,
                                       particleLifespan=0.9, sourcePositionVariancex=22.0,
                                       sourcePositionVariancey=8.0, startParticleSize=14.0,
                                       finishParticleSize=24.0),
    "wakeUpHairFall.plist": system("fall", maxParticles=30, speed=40.0, sourcePositionVariancex=55.0,
                                   sourcePositionVariancey=10.0, particleLifespan=1.0, startParticleSize=22.0,
                                   finishParticleSize=18.0),
    "wakeUpShineStars.plist": system("sparkle", maxParticles=24, sourcePositionVariancex=90.0,
                                     sourcePositionVariancey=120.0),
    "wakeUpWaterSplash.plist": system("fall", texture="drop", maxParticles=30, angle=90.0, angleVariance=40.0,
                                      speed=140.0, gravityy=-420.0, start=(120, 190, 255)),
}
