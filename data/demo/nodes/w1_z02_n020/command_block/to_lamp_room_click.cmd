; The steps at the right, beyond the basin, lead on to the lamp room.
ContextChangeNoLastNodeUpdate(1, 2, 30)
