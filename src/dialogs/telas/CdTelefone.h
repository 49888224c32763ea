#pragma once
#include "domain/pessoas/Telefone.h"
#include "frame/forms/MdCadastro.h"

#include <QPointer>

class QLineEdit;
class QMdiSubWindow;

// The phone numbers of one person (table Telefone): list, add, change and delete. The person
// registry screens name the person first (FormQueChamamouC, FormQueChamamouN) and then open the
// form (abre); the form turns to the person named last when it is activated, unless a phone is
// being typed: that one is kept for the person it is typed for.
class TFrmCdTelefone : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdTelefone(QWidget* parent = nullptr);

    // The person whose phones the form keeps: the code (cut to 8 characters) and the name (cut to
    // 40). They touch no form, so callers set them before opening one.
    static void FormQueChamamouC(const QString& Texto1);
    static void FormQueChamamouN(const QString& Texto2);
    static QString codigoPessoa();
    static QString nomePessoa();

    // Opens the form for the person named last: a child window of the main window (a window of its
    // own over `pai` without one). The form is open at most once: a second call brings the open one
    // forward and lists the phones of the person named now (a phone being typed stays first).
    static TFrmCdTelefone* abre(QWidget* pai = nullptr);

    // Each activation of the window: the phones of the person named last listed, the list page
    // shown, the editing buttons off; a phone being typed is left as it is.
    void FormActivate() override;

    // The list page shows the person in EdtCdPessoa and in the base's edtConsulta.
    QLineEdit* EdtCdPessoa;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QLineEdit* EdtNrDDD;
    QLineEdit* EdtTelefone;
    QLineEdit* EdtRamal;
    QLineEdit* EdtTipo;

    void BtnMdNovoClick() override;
    void PgCtrolMdCadastroChange() override;
    // The list is the person's, with no filter to type.
    void EdtConsultaChange() override {}

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    void montaDados();
    void montaLista();
    // The person's code and name in the four fields that show them.
    void mostraPessoa();
    // Lists the person's phones again.
    void carregaLista();
    void escondeColunasChave();
    void botoesDaLista();
    qint64 incluir(int cdPessoa);
    qint64 alterar();
    // The phone as the boxes hold it.
    TTelefone telefoneDaTela() const;
    TTelefone m_carregado; // the phone as shown when it was shown
    // The person the form shows, taken from the one named last at each activation that is not
    // interrupting a phone being typed.
    QString m_codigo;
    QString m_nome;
};
