-- Schools and school grades of the book resellers' school lists. Grades are one list for the
-- whole store (a school list joins a school with a grade freely); SerieEscolar.cdEscola is kept
-- for the grade's school, which no screen fills. New codes are the largest existing code plus one,
-- taken when the row is saved.
CREATE TABLE Escola (
  cdEscola INTEGER NOT NULL PRIMARY KEY,
  dsEscola VARCHAR(60)
);

CREATE TABLE SerieEscolar (
  cdSerie INTEGER NOT NULL PRIMARY KEY,
  dsSerie VARCHAR(50),
  cdEscola INTEGER
);
