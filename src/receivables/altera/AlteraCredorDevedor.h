#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"
#include "receivables/receber/ListasReceber.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Alteração de Devedor / Credor": moves one document to another person (the creditor of a
// payable "P", the debtor of a receivable "R"/"C") or another card ("Q"; "R"/"C" with a new card).
// The caller fills the document, the current person and card, the kind and the lists, shows it
// modally and reads novoCodigo/novoTexto afterwards (empty when nothing changed).
class TFrmAlteraDevedorCredor : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAlteraDevedorCredor(QWidget* parent = nullptr);

    void preencheDevedores(const QList<zv::receber::ItemPessoa>& pessoas);
    void preencheCartoes(const QList<zv::receber::ItemPessoa>& cartoes);
    void desabilitaCartao();

    QLabel* LblLancamento;
    QLabel* lblTipo;
    QLabel* LblStatus;
    QLabel* LblLancamento_1;
    QLabel* Label8;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* Label1;
    QComboBox* CbxCredDev;
    QLineEdit* EdtCdCredDeb;
    QLineEdit* edtCartao;
    QLineEdit* edtCodCartaoAtual;
    QLabel* Label6;
    QComboBox* cbxCartao;
    QLineEdit* edtCodCartao;
    QPushButton* BtnMdSalvar;
    QPushButton* BtnMdSair;

    // The list row's document value (event log) and issue date (card changes).
    zv::Currency vlDocumento;
    QDate dtEmissao;
    // The document as the calling form loaded it: its stamp and, where the form lists it under
    // another person (the payables card list), its own key. After a change, versao is its new
    // stamp.
    std::optional<qint64> versao;
    std::optional<TChaveDocumento> documento;
    // After a change: the new code and the combo text the calling form shows.
    QString novoCodigo;
    QString novoTexto;

private:
    void CbxCredDevChange();
    void cbxCartaoChange();
    void BtnMdSalvarClick();
    QString legenda(int codigo) const;
};
