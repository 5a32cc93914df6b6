; The hall: a look at its panel, then on to the chest room.
Sleep(800)
LookAtPitchYaw(10, 30, 2)
OrientationWaitSignalEndOfLookAt()
Sleep(600)
ContextChangeNoLastNodeUpdate(1, 1, 3)
