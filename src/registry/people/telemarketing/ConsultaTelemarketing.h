#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The telemarketing agenda's statements, without widgets: the list (which the print repeats), the
// customer's open orders, last purchase and phones, and the customers the agenda offers.
namespace zv::cadastros {

// Which date the period ranges: the day to call of every contact, the day a made call was made,
// or the day to call of the pending contacts.
enum class SituacaoLigacao { Todas = 0, Realizadas = 1, ARealizar = 2 };

struct TFiltroTelemarketing {
    int ativos = 0;            // 0 every customer, 1 active ones, 2 inactive ones
    QVariant cdFuncionario;    // the employee who calls; null: every one
    QString tipoCliente;       // the customer type's name; empty: every type
    SituacaoLigacao situacao = SituacaoLigacao::Todas;
    QDate inicio;
    QDate fim;
    bool porCodigo = false;    // the text is a customer code, not the start of a name
    QString texto;
    QVariant mantido;          // a contact listed whatever the filters (the one just saved); null: none

    // The same choices of the user (the contact kept aside).
    bool mesmosFiltros(const TFiltroTelemarketing& outro) const;
};

// The list: Vendedor (the customer's salesman), Código, Cliente, Ligar_Dia, Ativo, DtCadastro, dsMemo,
// Data_Alteracao, cdCodigo, cdPessoa_1, dsFlag, DT_Ligacao; by day to call and name. Only customers
// with a type and a salesman are listed. A code that is not a whole number lists nothing. The
// contact `mantido` is listed too (when its customer has a type and a salesman).
ConsultaPreparada consultaTelemarketing(const TFiltroTelemarketing& filtro);

// The customer's open orders (pre-sales not yet printed, kind "C"): number and issue date.
struct TPedidoAberto {
    int nrOrcamento = 0;
    QDate emissao;
};
QList<TPedidoAberto> pedidosEmAberto(int cdCliente);
// The latest issue date of the customer's sales (launch status "E" or "F"); null when none.
QDate ultimaCompra(int cdPessoa);

struct TTelefoneContato {
    QString numero;
    QString ramal;
    QString tipo;
};
// The person's phones, by kind.
QList<TTelefoneContato> telefonesContato(int cdPessoa);

// A customer the agenda offers (one with a customer row and a salesman), by name.
// Whether the person is a customer the agenda lists: one with a customer type and a salesman.
bool clienteDaAgenda(int cdPessoa);

struct TClienteContato {
    QString nome;
    int codigo = 0;
    QString ativo;
    QDate cadastro;
    int vendedor = 0;
};
QList<TClienteContato> clientesContato();

// The agenda's filter lists: the customer types' names by name, and the employees who call as
// "name | code" by name (then code).
QStringList tiposClienteContato();
QStringList funcionariosContato();

} // namespace zv::cadastros
