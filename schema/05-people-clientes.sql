-- Customer registry: the customer save's change history and price rows, the price tables a
-- customer may be given, and the customers' equipment.

-- Change history of the EFD participant register (register 0175): one row per person, day (the
-- run date) and field number ("03" name, "05" CNPJ, "06" CPF, "08" municipality code, "10" street,
-- "11" number, "12" complement, "13" district) with the content before the change.
CREATE TABLE PESSOA_ALT_SPED (
  cdPessoa INTEGER NOT NULL,
  dtAlteracao DATE NOT NULL,
  nrCampo VARCHAR(2) NOT NULL,
  dsConteudoAnterior VARCHAR(60),
  PRIMARY KEY (cdPessoa, dtAlteracao, nrCampo)
);

-- A customer's own copy of the products' retail and wholesale prices (one installation fills it
-- for every new customer).
CREATE TABLE itePreco (
  cdPessoa INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  vlPreco DOUBLE,
  vlAtacado DOUBLE,
  PRIMARY KEY (cdPessoa, cdProduto)
);

-- Price tables used by the pre-sale (Cliente.cdTabelaPreco, 0 none): a named list of products with
-- their own retail and wholesale prices. dsAtivo "S"/"N".
CREATE TABLE TabelaPreco (
  cdTabelaPreco IDENTITY,
  nmTabelaPreco VARCHAR(100),
  dsAtivo VARCHAR(1)
);

-- One row per price table and product.
CREATE TABLE ItemTabelaPreco (
  cdTabelaPreco INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  vlPreco NUMERIC(19,4),
  vlAtacado NUMERIC(19,4),
  PRIMARY KEY (cdTabelaPreco, cdProduto)
);
