#pragma once
#include "aftersale/cancelamento/ConsultaCancelamento.h"
#include "aftersale/cancelamento/TiposCancelamento.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

namespace zv::posvenda {

// The cancellation screen: the kind in one of three groups, the document's number (looked up when
// the field is left), its person and value, the justification and Confirm.
class TFrmCancelamento : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCancelamento(QWidget* parent = nullptr);

    // The date prompt for two launches with one number (caption, prompt → the typed text, empty on
    // Cancel); tests replace it.
    std::function<QString(const QString& titulo, const QString& prompt)> ChamaInputBox;
    // The person-code prompt for two launches with one number and date; tests replace it.
    std::function<QString(const QString& titulo, const QString& prompt)> PedeCodigoPessoa;

    void EdtLanctoExit();
    void BtnConfirmarClick();
    // Tells the electronic-invoice cancellations left unfinished (accepted by the authority with
    // the database step still to run, or sent with no answer recorded); run once the screen opens.
    void avisaPendentes();

private:
    void RgEntradasClick(int item);
    void RgSaidasClick(int item);
    void RGOutrosClick(int item);
    void CbxPessoaChange();
    void preencheLista(ListaPessoas lista);
    void mostraPessoa(int cdPessoa, const QString& nome, const QString& ser, bool comPapel);
    void limpaPessoa();
    void limpaTudo();
    void reiniciaTipo(Grupo grupo);
    Grupo grupoEscolhido(int* item) const;

    TGrupoOpcoes* RgEntradas;
    TGrupoOpcoes* RgSaidas;
    TGrupoOpcoes* RGOutros;
    QLabel* Label1;
    QLineEdit* EdtLancto;
    QLabel* LblPessoa;
    QComboBox* CbxPessoa;
    QLineEdit* CbxCdPessoa;
    QLabel* Label63;
    QLabel* LblValor;
    QLineEdit* EdtJustificativa;
    QPushButton* BtnConfirmar;
    QPushButton* BtnSair;
    QList<PessoaLista> m_pessoas;
    QDate vdata_emissao;
    int vCdPessoa = 0;
    bool vPropria_Terceiros = false;
};

} // namespace zv::posvenda
