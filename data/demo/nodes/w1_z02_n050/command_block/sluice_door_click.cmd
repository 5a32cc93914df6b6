; The door leads to the sluice room.
ContextChangeNoLastNodeUpdate(1, 2, 40)
