#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zv::relvendas {

// The analytic entries report without its screen: the choices, the statement of the movement
// report form's query and its title.
struct FiltroEntradasAnalitico {
    // Index of "Filtro": 0 none, 1 person, 2 product, 3 group, 4 supplier and product, 5 supplier
    // and group, 6 manufacturer, 7 manufacturer and product, 8 manufacturer and group, 9 salesman.
    int selecao = 0;
    // Index of "Tipo de Entrada" (tiposEntradaAnalitico()).
    int tipo = 0;
    bool porEntrada = false;          // by entry date (else by issue date)
    bool comHora = false;             // period on the launch's moment, from hora1:00 to hora2:59
    QString hora1 = QStringLiteral("00:00"), hora2 = QStringLiteral("00:00");
    QDate inicio, fim;
    bool cancelados = false;          // "Imprimir cancelados"
    QString lancamento, cfop, serie, lote;
    QString codigoPessoa;             // code of the first list (person, supplier, manufacturer, salesman)
    QString codigoProduto;            // code of the second list (product or group)
};

QStringList selecoesEntradaAnalitico();
QStringList tiposEntradaAnalitico();

// Whether a filter uses the first list (person, supplier, manufacturer, salesman) and the second
// (product or group); whether the second holds groups.
bool usaPessoa(int selecao);
bool usaProduto(int selecao);
bool produtoEhGrupo(int selecao);

// The message when a list the filter needs has no name chosen; empty when both are chosen.
// `comPessoa`/`comProduto`: a name is chosen in the first/second list.
QString avisoEntradaAnalitico(int selecao, bool comPessoa, bool comProduto, bool* focoProduto = nullptr);

// The report title: the type's title, the launch part, the batch part, the CFOP part.
QString tituloEntradaAnalitico(const FiltroEntradasAnalitico& f);

// The statement with its values bound: one row per item, or per batch of a purchase item that has
// batches (with the batch's quantity and total), with every column of the movement report form.
ConsultaPreparada consultaEntradasAnalitico(const FiltroEntradasAnalitico& f);

} // namespace zv::relvendas
