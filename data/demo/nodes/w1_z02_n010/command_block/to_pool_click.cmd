; The arch at the left leads to the pool.
ContextChangeNoLastNodeUpdate(1, 2, 20)
