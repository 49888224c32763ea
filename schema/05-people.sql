-- People and general registries: the tables of the party and parameter registries, declared in
-- full (the person tables themselves belong to the domain).

-- Competitors whose prices purchasing surveys (the survey refers to them by cdConcorrente). The
-- code is the database's identity; dtCadastro is the workstation's moment of the last insert or
-- change of the row.
CREATE TABLE Concorrente (
  cdConcorrente IDENTITY,
  nmConcorrente VARCHAR(30),
  dsTelefone VARCHAR(20),
  dtCadastro TIMESTAMP
);
