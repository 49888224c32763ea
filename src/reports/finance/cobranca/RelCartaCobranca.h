#pragma once
#include "platform/report/Relatorio.h"

#include <QString>
#include <QStringList>

class QWidget;

// The printed collection letter: Letter paper, the company and the date in the page header, the
// debtor's block, the letter's body, the company as signature and the footnote. It has no data:
// its detail band prints once.
class TfrmRelCarta {
public:
    struct Cliente {
        QString nome, endereco, bairro, cidade, uf, razao, complemento, cep, cpf, rg;
    };
    TfrmRelCarta(const QString& empresa, const QString& endereco, const Cliente& cliente, const QStringList& corpo);

    // The preview (maximised); false when there is nothing to show.
    bool Preview(QWidget* pai);

    zv::rel::Relatorio QRMdRel;
};
