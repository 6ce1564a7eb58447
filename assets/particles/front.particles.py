# Particle systems of the splash and the main menu (particles/NAME.plist).
from assetgen.particles import system

PARTICLES = {
    # Confetti stars thrown up from the logo's podium when the jingle plays (1.5 s).
    "onPodium.plist": system("burst", maxParticles=70, duration=1.5, angle=90.0, angleVariance=55.0,
                             speed=300.0, speedVariance=90.0, gravityy=-380.0, particleLifespan=1.4,
                             sourcePositionVariancex=120.0, startParticleSize=22.0, finishParticleSize=10.0,
                             startColorVarianceRed=0.4, startColorVarianceGreen=0.5, startColorVarianceBlue=0.6,
                             finishColorAlpha=0.3),
    # Hearts that trail the finger on the main menu (endless; the menu starts and stops it).
    "playHeart.plist": system("trail", maxParticles=40, particleLifespan=0.8, speed=45.0,
                              startParticleSize=26.0, finishParticleSize=8.0, start=(255, 95, 162)),
}
