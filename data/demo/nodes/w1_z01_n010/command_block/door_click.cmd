; The door clicked: through it into the hall.
ContextChangeNoLastNodeUpdate(1, 1, 20)
