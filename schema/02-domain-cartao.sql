-- Domain layer, cards: the card administrators and the per-instalment rates of the card brands
-- (the brands themselves are Cartao, in 02-domain-busca-pessoas.sql). Written only by the domain's
-- card stores (TDAOCartao, TDAOAdmCartao); read by the card registries, the sale's card dialogs and
-- the card settlement.

-- A card administrator: a legal person (Pessoa with Ser "A") that runs card brands and pays the
-- store for card sales. Prioridade (0 to 9) orders the administrators in the payment dialogs, the
-- smallest first.
CREATE TABLE admCartao (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  Prioridade INTEGER
);

-- Rate in percent of a brand (cdCartao = the brand's Cartao.cdPessoa) by number of instalments
-- (parcela, 1 to 24), for instalments financed by the store. A rate of 0 means "use the brand's
-- Cartao.nrTaxa11".
CREATE TABLE tb_TaxaCartaoParcelado (
  cdCartao INTEGER NOT NULL,
  parcela INTEGER NOT NULL,
  taxa NUMERIC(19,4),
  PRIMARY KEY (cdCartao, parcela)
);

-- The same for instalments financed by the administrator; 0 falls back to Cartao.nrTaxa12.
CREATE TABLE tb_TaxaCartaoParceladoADM (
  cdCartao INTEGER NOT NULL,
  parcela INTEGER NOT NULL,
  taxa NUMERIC(19,4),
  PRIMARY KEY (cdCartao, parcela)
);
