; The door beside the sluice room's leads back to the fountain court.
ContextChangeNoLastNodeUpdate(1, 2, 10)
