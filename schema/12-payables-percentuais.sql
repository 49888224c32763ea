-- Commission rules by discount range: a sale whose discount percentage lies in
-- [descontoInicial, descontoFinal] (both included) earns the commission percentage comissao. The
-- ranges of two rules never meet; a discount outside every range earns 0 %. The three values are
-- percentages from 0 to 100, kept in money columns with four decimals.
CREATE TABLE PercentualComissao (
  codigo IDENTITY,
  descontoInicial NUMERIC(19,4),
  descontoFinal NUMERIC(19,4),
  comissao NUMERIC(19,4)
);
