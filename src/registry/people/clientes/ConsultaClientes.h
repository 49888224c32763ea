#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "people/pessoas/RegistroPessoa.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The customer list of the registry screen: one row per customer (a person with role "C"),
// whatever number of phones it has, with every column the data page reads. The customer report
// lists from the same statement, so it shows exactly what the list shows.
namespace zv::cadastros {

// The list's filter fields, in the order of the screen's filter combo.
enum class CampoFiltroCliente {
    Todos,
    Codigo,
    Nome,
    DataNascimento,
    Endereco,
    Bairro,
    Telefone,
    Cnpj,
    Cpf,
    Cidade,
    Apelido,
    Regiao,
    SiglaEstado,
    RazaoSocial,
    CodVendedor,
    Email,
    DataCadastro,
    MesNascimento,
    TabelaPreco,
};

// The captions of the filter combo, by CampoFiltroCliente.
QStringList itensFiltroClientes();

struct FiltroClientes {
    int campo = int(CampoFiltroCliente::Nome); // an index of itensFiltroClientes(); -1 none chosen
    QString texto;                             // the typed filter text, as typed
    QDate inicio, fim;                         // the period of the two date filters
    int pessoa = 0;                            // 0 all, 1 natural persons, 2 legal persons
    int situacao = 0;                          // 0 all, 1 active, 2 inactive
    int atacado = 0;                           // 0 all, 1 wholesale, 2 retail
    bool restricao = false;                    // only customers with a pre-sale restriction
    std::optional<int> tipoCliente;            // only customers of this type (TpCliente.cdCodigo)
    QString ordemClicada;                      // a list column the user ordered by (empty: the filter's order)
    bool contratos = false;                    // the maintenance-contract columns follow the others
};

// The list's columns, in the statement's order (the contract columns only with `contratos`).
QStringList colunasClientes(bool contratos);

// The statement with its bound values. The typed text is always a bound LIKE pattern: the text
// followed by "%" (the user's own "%" works as a wildcard), compared through zv_fold on both
// sides; "Nome" and "Razão Social" keep only the first 40 characters of it. An order by a
// column name that is not one of the list's columns is left out.
ConsultaPreparada consultaClientes(const FiltroClientes& filtro);

// An item of the data page's look-up lists: the name shown and its code.
struct TItemCliente {
    QString nome;
    QVariant codigo;
};
// The look-up lists of the customer screen.
enum class ListaCliente { Regioes, TabelasPreco, Estados, TiposCliente };
// A list's items in name order.
QList<TItemCliente> itensLista(const QSqlDatabase& db, ListaCliente lista);
// The salespersons (employees whose position is "vendedor" or "atendente", case and accents
// ignored) by name; with `soAtivos` the active ones only.
QList<TItemCliente> vendedores(const QSqlDatabase& db, bool soAtivos);

// The customer's municipal registration (Cliente row); empty when none.
QString inscricaoMunicipal(const QSqlDatabase& db, const QVariant& codigo);

} // namespace zv::cadastros
