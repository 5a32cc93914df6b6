; The door at the left leads back to the fountain court.
ContextChangeNoLastNodeUpdate(1, 2, 10)
