-- Product registry: the tables of the product screen and its tools, declared in full (the product
-- and its classifications themselves belong to the domain).

-- The unit of services: a product whose tax code is a service is saved with unit "SER".
INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) VALUES ('SER', 'Serviços', 0) ON CONFLICT DO NOTHING;
