#pragma once
#include "frame/forms/MdCadastro.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zv::cadprodutos {

// One fiscal classification (a row of ClFiscal): an NCM with the PIS and COFINS treatment of its
// products. dsPIS/dsCOFINS hold the situation text ("01 - …"), whose first two characters are the CST.
struct DadosClassificacao {
    qint64 cdCodigo = 0;
    QString cdClassificacao; // the NCM
    QString dsClassificacao;
    double nrPIS = 0;
    double nrCOFINS = 0;
    QString dsPIS;
    QString dsCOFINS;
    QString EX_IPI;
    QString MemoAdic;
    QVariant IdCEST; // null: no CEST
    QString dsCodigoNaturezaReceita;

    // PIS plus COFINS, two decimals.
    double vltaxa() const;
};

// The writes of the classification registry. Each runs in one transaction (joining one already
// open) with its event-log row (option "7"); database errors reach the caller.
namespace classificacao {

// The key a new classification would get: the largest plus one, 1 on an empty table.
qint64 ProximoCodigo(const QSqlDatabase& db);
// Inserts under the key taken inside the transaction and answers it.
qint64 Insere(const QSqlDatabase& db, const DadosClassificacao& d);
// Updates the row of d.cdCodigo. Its products (cdClassificacaoFiscal = the key) that carried the
// stored NCM get the new one; products of other classifications keep theirs.
void Altera(const QSqlDatabase& db, const DadosClassificacao& d);
// Whether a product carries this NCM (such a classification is never deleted).
bool NcmEmUso(const QSqlDatabase& db, const QString& ncm);
// Deletes the row of that key only (other classifications with the same NCM stay).
void Exclui(const QSqlDatabase& db, qint64 cdCodigo);

} // namespace classificacao

// "Cadastro de classificação fiscal (NCM)": the registry of ClFiscal (tag 112), with the CST rules
// of PIS and COFINS, the CEST look-up ("*" in the CEST code) and the report of the NCMs in use.
class TFrmCdClassificacao : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdClassificacao(QWidget* parent = nullptr);

    QLabel* LblListados;
    QLineEdit* EdtCdClas;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtDescricao;
    QLineEdit* edtTaxa;
    QLineEdit* EdtPIS;
    QLineEdit* EdtCOFINS;
    QComboBox* CbxPis;
    QComboBox* CbxCofins;
    QLineEdit* EdtEX_IPI;
    QPlainTextEdit* MemoAdic;
    QLineEdit* edtIdDest;
    QLineEdit* edtCEST;
    QLineEdit* EdtCodReceita;

    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    // The CST rules (skipped in the simplified regime "S"); every broken rule shows its message.
    bool ValidaCSTPisCofins();
    // The data page as a classification.
    DadosClassificacao dadosDaTela() const;
    // "*" in the CEST code: the CEST look-up fills code and CEST; giving up keeps both.
    void edtIdDestConsulta();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaDados();
    void preencheCsts();
    void taxaAoSair(QLineEdit* taxa);
    void cofinsSegue();
};

} // namespace zv::cadprodutos
