#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zv::relvendas {

// The lists of the customers-by-route screen, each in the order it is shown (the routes and
// the salesmen are standard pick lists).
// States: dsUF.
ConsultaPreparada consultaUFs();
// Cities of a state (every city for an empty state): dsMunicipio, cdMunicipio by name.
ConsultaPreparada consultaCidades(const QString& uf);
// The distinct districts of the addresses in the given cities (no city gives no row).
ConsultaPreparada consultaBairros(const QStringList& cidades);

// What the customers-by-route report lists. An absent value does not filter.
struct FiltroClientesRota {
    int situacao = 0;                // 0 every customer, 1 active, 2 inactive
    int pessoa = 0;                  // 0 both, 1 natural persons, 2 legal persons
    std::optional<int> tipoCliente;  // Cliente.cdCodigo
    QString uf;                      // the address's state
    std::optional<int> rota;         // Cliente.cdRegiao
    bool todasCidades = true;        // false: only the addresses in `cidades` (none: nothing)
    QStringList cidades;             // cdMunicipio
    QString bairro;                  // the address's district
    std::optional<int> vendedor;     // the customer's salesman
};

// One row per customer and address (a customer without a route or an address is not listed):
// codCliente, nomeCliente, codRegiao, regiao, rua, numero, bairro (trimmed), codCidade, cidade,
// telefone_1 and telefone_2 (the smallest and largest of the person's phones), by route, state,
// city, district and name. Every value is bound.
ConsultaPreparada consultaClientesRota(const FiltroClientesRota& f);

// A phone as the report prints it: its digits through the mask "!(000) 0000-0000;0;*".
QString telefoneRota(const QString& telefone);

} // namespace zv::relvendas
