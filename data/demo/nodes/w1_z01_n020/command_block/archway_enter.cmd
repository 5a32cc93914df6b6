; The hand over the archway, whose click its transition takes.
AiUserControlContextualEnter(w1_z01_n020.archway)
