; The steps at the left, beyond the basin, lead back to the fountain court.
ContextChangeNoLastNodeUpdate(1, 2, 10)
