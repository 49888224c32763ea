#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::precos {

// One report of the price-change history: the choice of "Aumento no preço de:" / "Baixa no preço
// de:" (0 Compra, 1 Atacado, 2 Varejo, 3 Atacado ou Varejo, 4 … ou Compra, 5 Atacado e Varejo,
// 6 … e Compra), rises or falls, the period (both days included), the employee and group (-1:
// any) and the order (0 code, 1 description, 2 group).
struct FiltroAlteracaoPreco {
    int escolha = 2;
    bool aumento = true;
    QDate inicio;
    QDate fim;
    int cdPessoa = -1;
    int cdGrupo = -1;
    int ordem = 1;
};

struct RelatorioAlteracaoPreco {
    ConsultaPreparada consulta;
    QString titulo;     // followed by the period and the employee by the caller
    QString semLinhas;  // the information shown when nothing matches
    // Which kind lines the report shows: purchase, retail, wholesale.
    bool compra = false;
    bool varejo = false;
    bool atacado = false;
};

RelatorioAlteracaoPreco relatorioAlteracaoPreco(const FiltroAlteracaoPreco& f);

// The active users (code, name upper-cased) by name, for the employee list.
struct FuncionarioAlteracao {
    int codigo = 0;
    QString nome;
};
QList<FuncionarioAlteracao> funcionariosAtivos(const QSqlDatabase& db);

} // namespace zv::precos
