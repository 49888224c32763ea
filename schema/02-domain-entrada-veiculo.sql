-- Vehicle data of goods-receipt items: one row per new vehicle received (the NF-e item group
-- veicProd), identified by the store's product code and the chassis; every field as read from
-- the supplier's XML, widths of the NF-e layout. A receipt saved again replaces the row of the
-- same product and chassis. nfDeVenda: the sale invoice that later takes the vehicle out (empty
-- while in stock). espVeic, cCorDENATRAN and tpComb hold the vehicle kind, traffic-authority
-- colour and fuel codes.
CREATE TABLE IteVeiculo (
  cdProduto VARCHAR(20) NOT NULL,
  tpOp VARCHAR(1),
  chassi VARCHAR(17) NOT NULL,
  cCor VARCHAR(4),
  xCor VARCHAR(40),
  pot VARCHAR(4),
  cilin VARCHAR(4),
  pesoL VARCHAR(9),
  pesoB VARCHAR(9),
  nSerie VARCHAR(9),
  tpComb VARCHAR(2),
  nMotor VARCHAR(21),
  CMT VARCHAR(9),
  dist VARCHAR(4),
  anoMod VARCHAR(4),
  anoFab VARCHAR(4),
  tpPint VARCHAR(1),
  tpVeic VARCHAR(2),
  espVeic VARCHAR(1),
  VIN VARCHAR(1),
  condVeic VARCHAR(1),
  cMod VARCHAR(6),
  cCorDENATRAN VARCHAR(2),
  lota VARCHAR(3),
  tpRest VARCHAR(1),
  nfDeVenda VARCHAR(12),
  PRIMARY KEY (cdProduto, chassi)
);
