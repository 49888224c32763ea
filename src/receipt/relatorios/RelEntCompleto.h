#pragma once
#include "platform/report/Relatorio.h"

#include <QWidget>

// The analytic entry report form: per launch a header (number, person, dates, CFOP, taxes,
// carrier, freight bill), one line per installment (or cash launch), the launch's subtotal, and a
// summary with the number of launches, the installments' total and the ICMS, IPI, substitution
// and freight totals (each launch counted once). The analytic sales report with finance prints on
// it too: every caption and column below is a plain element the caller may rename or disable.
class TFrmRelEntCompleto : public QWidget {
    Q_OBJECT
public:
    explicit TFrmRelEntCompleto(QWidget* parent = nullptr);

    // The rows (columns of the analytic entry statements) and the title.
    void defineDados(const zv::rel::Dados& dados);
    void defineTitulo(const QString& titulo);
    // The group expression: the column whose change opens a new launch ("dsLancamento"); the
    // launch's person and kind are part of the key too.
    void defineGrupo(const QString& coluna);
    // ICMS, IPI and substitution captions and columns, and the carrier code.
    void habilitaImpostos(bool sim);
    bool vazio() const { return QRMdRel.dados().vazio(); }
    bool Preview();

    zv::rel::Relatorio QRMdRel;
    zv::rel::Elemento *QRLblEmpresa, *QRLblTitulo, *QRLblCliente, *QRLblRecebimento, *QRLblICMS, *QRLblIPI,
        *QRLblICMSSubs, *QRLblTransportadora, *QRLblConhecimento, *QRLblVlFrete;
    zv::rel::Elemento *QRDBLancamento, *QRDBPessoa, *QRDBEmissao, *QRDBRecebimento, *QRDBCFOP, *QRDBIcms, *QRDBIpi,
        *QRDBIcmsSubs, *QRLblNomeTransportadora, *QRDBTransportadora, *QRDBConhecimento, *QRDBFrete;
    zv::rel::Elemento *QRDBDocumento, *QRDBParcelas, *QRDBVencimento, *QRDBValor, *QRExprParcial;
    zv::rel::Elemento *QRLblLancamentos, *QRExprTotal, *QRLblTotIcms, *QRLblTotIpi, *QRLblTotSubs, *QRLblTotFrete;

private:
    QString m_grupo = QStringLiteral("dsLancamento");
};
