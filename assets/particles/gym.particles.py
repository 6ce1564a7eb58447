# Particle systems of the gym-cleaning level's scene file (cleaning.csb): the dust that flies
# off the wall while the brush sweeps the spiders away (stopped until the brush rubs).
from assetgen.particles import system

PARTICLES = {
    "cleaningDust.plist": system("fall", texture="soft", maxParticles=40, speed=60.0, angleVariance=80.0,
                                 particleLifespan=1.0, sourcePositionVariancex=50.0, sourcePositionVariancey=30.0,
                                 gravityy=-90.0, startParticleSize=20.0, finishParticleSize=8.0, start=(190, 170, 140),
                                 finish=(150, 130, 110)),
}
