#pragma once
#include "cash/resumos/FolhaCaixa.h"
#include "frame/forms/MdRel.h"

// The cash sheet ("Conferência dos Lançamentos no Período de …"): every cash row under the list
// page's filters, with the screen's credit and debit summary, openings and supplies, exchanges,
// card sales and card receipts by kind and by brand, and the cancelled sales.
class TFrmRelCaixa : public TFrmMdRel {
    Q_OBJECT
public:
    struct Cabecalho {
        zv::caixa::VarianteFolha variante = zv::caixa::VarianteFolha::Geral;
        QDate inicio, fim;
        QString hora1, hora2;  // the texts of the screen's hour window fields
        QString funcionario;   // the operator filter's text
        QString turno;         // the turn filter's text
        bool somarAbertura = false;
        int cancelamentos = 0;
        bool semHora = false;  // the installation prints no time in the page header
    };
    TFrmRelCaixa(const Cabecalho& c, const QList<zv::caixa::LinhaFolhaCaixa>& linhas, const zv::caixa::TotaisCaixa& tela,
                 const QStringList& bandeiras, QWidget* parent = nullptr);

    static QString titulo(const Cabecalho& c);
    const zv::caixa::TAcumuladorFolha& acumulador() const { return m_acumulador; }

protected:
    void QRMdRelBeforePrint() override;

private:
    void montaResumo(double l);
    void preencheResumo(zv::rel::Banda& b);

    zv::caixa::TAcumuladorFolha m_acumulador;
    zv::caixa::TotaisCaixa m_tela;
    QList<zv::caixa::LinhaFolhaCaixa> m_linhas;
    bool m_somarAbertura = false;
    int m_cancelamentos = 0;
};

// The safe's cash book of the "Saldos do Cofre" page with a running balance.
class TFrmRelMovCaixa : public TFrmMdRel {
    Q_OBJECT
public:
    struct Cabecalho {
        QDate inicio, fim;
        int filtro = 0;       // "Filtro": 0 "Nenhum", 1 credits, 2 debits
        int especie = 0;      // 0 "Todos", 1 "Somente Dinheiro", 2 "Somente Cheque"
        QString dinheiro, cheque, saldoAtual; // the page's balances as shown
    };
    TFrmRelMovCaixa(const Cabecalho& c, const QSqlDatabase& db, QWidget* parent = nullptr);

protected:
    void QRMdRelBeforePrint() override;

private:
    zv::Currency m_saldo, m_creditos, m_debitos;
};
