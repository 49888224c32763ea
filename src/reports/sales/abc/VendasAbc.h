#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QTime>

namespace zv::relvendas {

// The class of a line of an ABC curve by its running share: A up to 50 %, B up to 80 %, C beyond.
enum class ClasseAbc { A, B, C };
ClasseAbc classeAbc(qint64 acumuladoCentesimos);
// The print colour of a class: navy, green, black.
QColor corClasseAbc(ClasseAbc c);

// One printed line of a curve: its share of the total and the running figures, in hundredths of
// a per cent (the shares as printed with two decimals).
struct PassoCurva {
    qint64 participacao = 0;  // this line's share, 5000 = 50,00 %
    qint64 acumulado = 0;     // running share: the sum of the printed shares
    zv::Currency valorAcumulado;
    ClasseAbc classe = ClasseAbc::A;
};

// The running state of a curve over its lines in print order. The running share is the sum of
// the two-decimal shares as printed, and the class follows it.
class CurvaAcumulada {
public:
    explicit CurvaAcumulada(zv::Currency total) : m_total(total) {}
    PassoCurva proxima(zv::Currency valor);
    // A share in hundredths of a per cent: valor × 100 / total rounded to two decimals (0 when
    // the total is not positive).
    static qint64 participacao(zv::Currency valor, zv::Currency total);
    // "50,00" for 5000.
    static QString formataCentesimos(qint64 c);

private:
    zv::Currency m_total;
    zv::Currency m_valor;
    qint64 m_acumulado = 0;
};

// The product curve's filter as the screen hands it over.
struct FiltroCurvaAbc {
    // 0 none, 1 group, 2 manufacturer, 3 wholesale customer, 4 retail customer, 5 subgroup,
    // 6 supplier, 7 customer/supplier/salesman, 8 customer/manufacturer/salesman,
    // 9 manufacturer/group/subgroup.
    int modo = 0;
    int codigo = 0;      // first code (EdtCodigo); 0 restricts nothing in modes 7 to 9
    int fornecedor = 0;  // second code (edtcdFornecedor)
    int vendedor = 0;    // third code (edtcdVendedor)
    QDate inicio, fim;
    bool horario = false; // "Considerar o horário": dtDataHora from inicio+horaInicial to fim+horaFinal
    QString horaInicial = QStringLiteral("00:00"), horaFinal = QStringLiteral("00:00"); // typed "hh:mm"
    bool semFinanceiro = true; // "Incluir Notas Fiscais sem financeiro": nrParcelas > -1, else > 0
    bool semServicos = false;  // services (item type "09") left out
};

// The sales total of the period (`Total`, `Qtd`) for the mode and codes.
ConsultaPreparada consultaTotalCurvaAbc(const FiltroCurvaAbc& f);
// The returns total of the period (`Total`, `Qtd`) for the mode and codes.
ConsultaPreparada consultaDevolucoesCurvaAbc(const FiltroCurvaAbc& f);
// The product lines: `codigo`, `nmproduto`, `dsReferencia`, `similar` ("#" when the product has a
// similar one), `valor`, `qtd`, `nrMarkup_v`, `nrQtdReal`, by descending value. They cover exactly
// the sales the total above counts.
ConsultaPreparada SP_CURVA_ABC(const FiltroCurvaAbc& f);
// The stock at sale price (`VALOR`) of the active products in stock, all of them or those codes.
ConsultaPreparada consultaEstoqueCurvaAbc(const QList<int>& produtos, bool todos);

// The lines of a curve with their running columns added: "Posicao" (from 1), "Perc" (the share as
// printed), "VlAcumulado" ("#,##0.00"), "PercAcumulado" (the running share as printed) and
// "Classe" (0 A, 1 B, 2 C), from the value column in line order. `resumo`, when given, gets the
// sold value and the codes of each class.
struct ResumoCurva {
    zv::Currency valores[3];
    QList<int> codigos[3];
};
zv::rel::Dados dadosDaCurva(const zv::rel::Dados& linhas, const QString& colunaValor, const QString& colunaCodigo,
                            zv::Currency total, ResumoCurva* resumo = nullptr);

// The stock comparison panel of the product curve: the sales of each class against the stock at
// sale price of the same products.
struct QuadroEstoqueAbc {
    zv::Currency venda[3];
    zv::Currency estoque[3];
    zv::Currency estoqueTotal; // every active product in stock
    static constexpr int Referencia[3] = {50, 30, 20};

    zv::Currency vendaTotal() const { return venda[0] + venda[1] + venda[2]; }
    zv::Currency estoqueAbc() const { return estoque[0] + estoque[1] + estoque[2]; }
    // Stock value minus sales.
    zv::Currency diferenca(int c) const { return estoque[c] - venda[c]; }
    zv::Currency diferencaTotal() const { return estoqueAbc() - vendaTotal(); }
    // The stock outside the three classes (absolute value).
    zv::Currency foraDasClasses() const;
    // The class's stock as a share of the sales of the three classes, "0.00 %" ("0,00 %" without sales).
    QString participacao(int c) const;
    // The stock share is below the class's reference share (printed in red).
    bool abaixoDaReferencia(int c) const;
};

// A total of a curve's statement (`Total`, `Qtd`), run on `db`: zero when there is no row.
struct TotalAbc {
    zv::Currency total;
    double qtd = 0;
};
TotalAbc leTotalAbc(const ConsultaPreparada& c, const QSqlDatabase& db);
// The total of a curve's lines (columns `colunaValor` and `colunaQtd`): the lines cover exactly the
// sales of the curve's total statement, so the screens add up the lines they read instead of
// reading the period's sales twice. Added as the statement adds them (as numbers, rounded once).
TotalAbc totalDasLinhas(const zv::rel::Dados& linhas, const QString& colunaValor, const QString& colunaQtd);
// Appends " AND coluna = :nome" with its value bound.
void condicaoIgual(ConsultaPreparada& c, QString& sql, const QString& coluna, const QString& nome, const QVariant& valor);

// The shared conditions of a live sale line of launch L and item I: status, cancellation marks
// and the installment bound.
QString condicaoVendaViva(bool semFinanceiro);
// The shared conditions of a return line of launch L and item I.
QString condicaoDevolucaoViva();
// The period condition on L (whole days of dtEmissao, or the dtDataHora window from the typed
// hours "hh:mm" with their values; a text that is not an hour throws, see horaFiltro).
QString condicaoPeriodo(ConsultaPreparada& c, const QDate& inicio, const QDate& fim, bool horario,
                        const QString& h1 = {}, const QString& h2 = {});
// The join of a launch L to its items I.
QString juncaoItens();

} // namespace zv::relvendas
