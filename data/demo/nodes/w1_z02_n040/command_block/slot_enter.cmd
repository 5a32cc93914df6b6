; The hand over the lever's slot, whose drag its rail takes.
AiUserControlContextualEnter(w1_z02_n040.slot)
