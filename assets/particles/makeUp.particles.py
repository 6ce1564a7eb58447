# Particle systems of the two item-grid levels (make-up and dress-up): the burst when a choice
# lands, at the centre of the screen, and the sparkle that rings the body part it lands on.
# (The travelling sparkle, moveParticle.plist, is shared with the stage level.)
from assetgen.particles import system

PARTICLES = {
    # A one-shot shower of pink and gold stars and hearts from the centre.
    "explosion_1.plist": system("burst", maxParticles=60, duration=0.2, speed=300.0, speedVariance=110.0,
                                particleLifespan=1.0, gravityy=-150.0, startParticleSize=30.0,
                                finishParticleSize=8.0, start=(255, 150, 200), startColorVarianceRed=0.1,
                                startColorVarianceGreen=0.4, startColorVarianceBlue=0.4,
                                sourcePositionVariancex=24.0, sourcePositionVariancey=24.0),
    # A ring of twinkles round the spot where the item lands (endless; the level stops it).
    "dressSparkle.plist": system("sparkle", maxParticles=50, particleLifespan=0.6, particleLifespanVariance=0.2,
                                 speed=70.0, speedVariance=20.0, sourcePositionVariancex=34.0,
                                 sourcePositionVariancey=30.0, startParticleSize=24.0, finishParticleSize=4.0,
                                 start=(255, 250, 190)),
}
