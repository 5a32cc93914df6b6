; The hand over the alcove, whose click its dust takes.
AiUserControlContextualEnter(w1_z03_n010.alcove)
