-- School book lists: one list per school, grade and exercise year (Ano keeps a date of the year:
-- today's day and month in the chosen year, read back through its year only), and the books of a
-- list, each product at most once. Pre-sales made from a list keep its code in Orcamento.cdLista
-- (text). The foreign keys refuse deleting a school or grade that a list names. A list's books keep
-- the order they were typed in (nrOrdem, from 1; rows saved before it was kept have none and come
-- first, by product code).
CREATE TABLE ListaEscolar (
  cdLista INTEGER NOT NULL PRIMARY KEY,
  cdSerie INTEGER,
  Ano TIMESTAMP,
  cdEscola INTEGER,
  FOREIGN KEY (cdSerie) REFERENCES SerieEscolar (cdSerie),
  FOREIGN KEY (cdEscola) REFERENCES Escola (cdEscola)
);
CREATE INDEX ix_ListaEscolar_escola ON ListaEscolar (cdEscola, cdSerie);

CREATE TABLE ItensLista (
  cdLista INTEGER NOT NULL,
  cdObjeto INTEGER NOT NULL,
  dsObjeto VARCHAR(50),
  qtd INTEGER,
  nrOrdem INTEGER,
  PRIMARY KEY (cdLista, cdObjeto),
  FOREIGN KEY (cdLista) REFERENCES ListaEscolar (cdLista)
);
