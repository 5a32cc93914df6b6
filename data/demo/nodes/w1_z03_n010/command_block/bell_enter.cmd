; The hand over the bell, whose click its sound hotspot takes.
AiUserControlContextualEnter(w1_z03_n010.bell)
