#pragma once
#include "platform/report/Relatorio.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>
#include <functional>

// The renegotiation letter ("Carta n°"): an A4 page over the Parc_Reformuladas rows of one letter,
// the company header, the addressee line, the documents renegotiated with their total and the
// closing text the caller writes. The form writes the header and keeps the total; the caller sets
// the addressee, the letter's rows and the closing lines, then previews or prints, and frees it.
// One form serves one letter.
class TFrmRelReformulacao2 : public QWidget {
    Q_OBJECT
public:
    explicit TFrmRelReformulacao2(QWidget* parent = nullptr);

    // The rows of letter nrCarta, by issue date (ADOQryRelDados).
    void abreCarta(const QSqlDatabase& db, int nrCarta);
    // The closing text (RLMemo1), one line each.
    void adicionaLinhas(const QStringList& linhas);
    // Shows the store's contact line under the header.
    void mostraContato(bool mostra);

    // Modal preview (printing from it); false when there is nothing to show.
    bool Preview();
    // Straight to the default printer, without a print dialog.
    void Print();

    // What Print() does with the laid-out report: the default printer. Tests replace it.
    static std::function<void(zv::rel::Relatorio&)>& impressaoDireta();

    zv::rel::Relatorio RLReport1;
    zv::rel::Elemento *QRLblEmpresa, *RllEndereco, *RLLabel7, *RLLabel9, *QRLabel1, *Rlltotal, *RLMemo1;
    zv::rel::Elemento *RLLblVersao, *RLLblContato;

private:
    void FormCreate();
};
