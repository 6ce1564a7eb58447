# Particle systems of the level map and the level-up popup (particles/NAME.plist).
from assetgen.particles import system

PARTICLES = {
    # The map's click: a small puff of stars where the finger lands.
    "click_1.plist": system("burst", maxParticles=18, duration=0.1, speed=150.0, speedVariance=40.0,
                            particleLifespan=0.45, gravityy=0.0, startParticleSize=16.0, finishParticleSize=4.0,
                            start=(255, 240, 120)),
    # Glitter round the button to play next (endless).
    "indicator.plist": system("sparkle", maxParticles=24, particleLifespan=1.0, speed=20.0,
                              sourcePositionVariancex=52.0, sourcePositionVariancey=52.0,
                              startParticleSize=16.0, start=(255, 250, 200)),
    # The level-up popup: a big star burst when the toy is given, and two bursts of hearts.
    "levelUpStar.plist": system("burst", maxParticles=80, duration=0.3, speed=330.0, speedVariance=110.0,
                                particleLifespan=1.3, gravityy=-150.0, startParticleSize=30.0,
                                finishParticleSize=10.0, startColorVarianceRed=0.2, startColorVarianceGreen=0.3,
                                startColorVarianceBlue=0.5),
    "levelUpHeart.plist": system("burst", maxParticles=40, duration=0.25, texture="heart", angle=90.0,
                                 angleVariance=50.0, speed=260.0, speedVariance=80.0, particleLifespan=1.4,
                                 gravityy=-220.0, startParticleSize=30.0, finishParticleSize=14.0,
                                 start=(255, 90, 160), startColorVarianceBlue=0.3, rotationEnd=0.0,
                                 rotationEndVariance=30.0),
}
