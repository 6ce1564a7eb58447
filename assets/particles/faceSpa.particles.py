# Particle systems of the face-spa level's scene file (spa.csb): bubbles over the face while
# the fruit mask is painted on (endless; the level starts and stops it), and the sparkle of
# each success (a short shower of stars round the face; the level restarts it).
from assetgen.particles import system

PARTICLES = {
    "spaBubble.plist": system("foam", maxParticles=40, speed=50.0, angleVariance=80.0, particleLifespan=1.0,
                              sourcePositionVariancex=70.0, sourcePositionVariancey=70.0,
                              startParticleSize=16.0, finishParticleSize=26.0, start=(255, 200, 225)),
    "spaShineStars.plist": system("sparkle", maxParticles=40, duration=1.0, sourcePositionVariancex=130.0,
                                  sourcePositionVariancey=140.0, startParticleSize=30.0,
                                  start=(255, 240, 150)),
}
