#pragma once
#include "dialogs/busca/FormBusca.h"
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/TipoPessoa.h"

#include <QPointer>
#include <optional>

class QAction;
class QMenu;

// Picks one person among the people of the chosen kinds ("Pesquisar"). Modes F1 code, F2 name
// (case and accents ignored), F3 any phone containing the text, F4 the document beginning with
// it; only people with an address row are listed, each once. F1 to F4 and Esc work anywhere in
// the dialog, and its pop-up menu offers them too, with "Inativar cliente": offered only on a
// customer row to a user who may alter customers (tag 11, "A"), and asked before it is done.
class TFormBuscaPessoa : public TFormBusca {
    Q_OBJECT
public:
    // The result is set to none here; a pick loads the person through TNEGPEssoa::getPessoa.
    // A phone opens in phone mode with it as the filter, an initial filter replaces that text,
    // and `desabilitarAtivos` locks the list to active people. `cdOperador` is recorded by the
    // inactivation; without one (-1) the logged-in user is.
    TFormBuscaPessoa(QWidget* pai, const TTiposPessoas& tipoPessoas, const QString& telefone,
                     std::optional<TPessoa>& pessoa, bool desabilitarAtivos = false, const QString& filtroInicial = {},
                     int cdOperador = -1);

    QMenu* PopupMenu1;
    QAction* MiFechar;
    QAction* MiCodigo;
    QAction* MiNome;
    QAction* MiTelefone;
    QAction* MiCpfCnpj;
    QAction* MiInativarCliente;

    // Inactivates the person of the current row after the question, then searches again. Does
    // nothing when the command is not offered (see podeInativar).
    void InativarCliente();
    // Whether "Inativar cliente" is offered for the current row (also sets the command's state).
    bool podeInativar();

    // The role letters (column Ser) listed for a set of kinds; a letter appears once.
    static QStringList letrasBusca(const TTiposPessoas& tipos);

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao) override;
    bool podeEscolher(int codigo) override;
    void Escolhe(int codigo) override;
    QStringList titulos() const override;
    void showEvent(QShowEvent* e) override;

private:
    std::optional<TPessoa> m_lida; // the person the pick read, handed back by Escolhe
    TTiposPessoas m_tipos;
    QString m_telefone;
    std::optional<TPessoa>& m_pessoa;
    bool m_desabilitarAtivos;
    QString m_filtroInicial;
    int m_cdOperador;
};

// The open person search, set by the search facade before it shows the dialog.
extern QPointer<TFormBuscaPessoa> FormBuscaPessoa;
