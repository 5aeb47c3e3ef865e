# one include per module's benchmark list
