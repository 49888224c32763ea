#pragma once
#include "frame/forms/MdRel.h"
#include "products/comum/OpcoesImpressao.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace zv::cadprodutos {

// The price table's statement as the print page's options make it: the SQL with its bound values
// (the filter code and the price increase never enter the text), the title, the "Tabela:" letters
// and the column the group band breaks on (empty: no group band).
struct ConsultaTabelaPreco {
    QString sql;
    QList<QPair<QString, QVariant>> valores;
    QString titulo;
    QString tabela;      // "A", "V" or "A/V"
    QString colunaGrupo; // "Grupo", "Fabricante", "Fornecedor", "SubGrupo" or empty
    double aumento = 0;
};

// The percentage typed in "Aumento" ("-10", "2,5", "1.234,50"); zv::Erro with a message for the
// user when the text is not a number.
double aumentoTabelaPreco(const QString& texto);

// The statement of the price table; zv::Erro when "Aumento" is not a number.
ConsultaTabelaPreco consultaTabelaPreco(const OpcoesImpressao& opcoes);

// The same statement executed on `consulta`.
void executaTabelaPreco(zv::db::Consulta& consulta, const ConsultaTabelaPreco& c);

// The price table's preview; with "(Excel)" its rows go to a spreadsheet (field names as the
// first row, title "Tabela de Preços") while the wait form shows. zv::Erro when "Aumento" is not
// a number (nothing printed).
void imprimeTabelaPreco(const OpcoesImpressao& opcoes);

} // namespace zv::cadprodutos

// "Relatório de Produto": the price table. Built from the print options (query executed, columns
// shown or hidden as the options ask); Preview() shows it, ADOQryRelDados feeds the spreadsheet.
class TFrmRelProduto : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelProduto(const zv::cadprodutos::OpcoesImpressao& opcoes, QWidget* parent = nullptr);

    const zv::cadprodutos::ConsultaTabelaPreco& consulta() const { return m_consulta; }

private:
    zv::cadprodutos::ConsultaTabelaPreco m_consulta;
};
