; The gate behind leads back to the chest room.
ContextChangeNoLastNodeUpdate(1, 1, 30)
