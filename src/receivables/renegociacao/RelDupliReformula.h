#pragma once
#include "platform/core/Currency.h"
#include "platform/report/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>

namespace zv::receber {

// What one duplicate of a renegotiation shows besides the debtor and the store.
struct DadosDuplicata {
    int cdPessoa = 0;
    QString nomeSacado;          // the person's name as the screen shows it
    zv::Currency valorFatura;    // "FATURA" "VALOR(R$)"
    QString numeroFatura;        // "FATURA" "NÚMERO"
    zv::Currency valor;          // "DUPLICATA" "VALOR(R$)" and the words
    QString nrOrdem;             // "Nº DE ORDEM"
    QDate vencimento;
    QDate impressao;
    QDate emissao;
    QStringList observacao;      // "OBSERVAÇÃO"
};

// The amount in words of a duplicate: the value as "0.00", blanks on the left up to 12 characters;
// a text shorter than 3 or longer than 12 characters gives no words.
QString extensoDuplicata(zv::Currency valor);

} // namespace zv::receber

// The duplicate of a renegotiated instalment ("Duplicata da reformulação da cartinha"): one half
// sheet (210 × 140 mm) with the store, the invoice and bill values, the due date, the debtor, the
// amount in words and the acceptance block, printed straight on the default printer.
class TFrmRelDupliReformula : public QWidget {
    Q_OBJECT
public:
    explicit TFrmRelDupliReformula(QWidget* parent = nullptr);

    // Fills the sheet for one duplicate: the store (read again) and the debtor of d.cdPessoa.
    void preenche(const QSqlDatabase& db, const zv::receber::DadosDuplicata& d);
    // Straight to the default printer (TFrmRelReformulacao2::impressaoDireta()).
    void Print();
    bool Preview();

    zv::rel::Relatorio RLReport1;
    zv::rel::Elemento *RLLblEmpresa, *RLLblIdentificacao, *RLLblEndereco, *RLLblImpressao, *RLLblEmissao;
    zv::rel::Elemento *RLLblValorFatura, *RLLblNumeroFatura, *RLLblValorDuplicata, *RLLblNrOrdem, *RLLblVencimento;
    zv::rel::Elemento *RLMemoObservacao, *RLLblSacado, *RLLblCpfCnpj, *RLLblRg, *RLLblEnderecoSacado, *RLLblComplemento,
        *RLLblBairro, *RLLblMunicipio, *RLLblUf, *RLLblCep, *RLLblPraca, *RLMemoExtenso, *RLLblEmpresaRodape;
};
