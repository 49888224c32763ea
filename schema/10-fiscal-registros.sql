-- Fiscal: the operation natures of the NF-e the suite issues. id_NatOperacao is assigned by the
-- database; itTipo 0 outgoing ("Saída"), 1 incoming ("Entrada"); the registry requires both the
-- description and the type.
CREATE TABLE TB_NaturezaOperacao (
  id_NatOperacao IDENTITY,
  dsNatOperacao VARCHAR(55),
  itTipo INTEGER
);
