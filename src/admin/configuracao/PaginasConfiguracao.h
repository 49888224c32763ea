#pragma once
#include "admin/configuracao/CamposConfiguracao.h"
#include "admin/configuracao/GravacaoConfiguracao.h"
#include "admin/configuracao/ModeloConfiguracao.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTreeWidget;
class QWidget;
class TEsperaTentativas;

namespace zv::configuracao {
struct Coluna;
}

// The inner pages of the configuration screen: the section tree, one panel per section with the
// controls of its columns (from the field table), the document numbering, the accountant, the
// logo and the technician's NF-e/NFS-e settings. It puts values into the controls and reads them
// back as an EstadoCampos; the rules and the save live in the widget-free model.
class TPaginasConfiguracao : public QObject {
public:
    // Builds every page on `tela` (the screen, owner of every control).
    explicit TPaginasConfiguracao(QWidget* tela);

    // The tree, the title and the pages, laid out side by side.
    QWidget* centro() const { return m_centro; }
    QTreeWidget* arvore() const { return m_arvore; }
    QLabel* titulo() const { return m_titulo; }
    QStackedWidget* pilha() const { return m_pilha; }
    // The panel of a section, and the host of its fields (null for the history node).
    QWidget* painel(int secao) const { return m_paineis.value(secao); }
    const QList<QWidget*>& conteudos() const { return m_conteudos; }
    // The version section's tools: usable in both modes.
    QWidget* ferramentas() const { return m_ferramentas; }
    QWidget* controleDaColuna(const QString& coluna) const { return m_controles.value(coluna.toLower()); }
    TEsperaTentativas* esperaTecnico() const { return m_esperaTecnico; }

    // The fields as they stand, by control name (the logo only while shown).
    zv::admin::configuracao::EstadoCampos estado() const;
    // Shows a stored value in the field of its column.
    void carregaCampo(const zv::admin::configuracao::CampoTela& f, const QVariant& valor);
    // Fills a city list.
    static void preencheCidades(QComboBox* combo, const zv::admin::configuracao::ItensLista& cidades);

    // The picture chosen for the logo (empty when none) and whether it shows.
    void defineLogo(const QByteArray& bytes);
    void escondeLogo();

private:
    template <class T = QWidget>
    T* w(const QString& nome) const
    {
        return m_tela->findChild<T*>(nome);
    }
    QWidget* conteudo(int secao) const { return m_conteudos.value(secao); }
    QWidget* grupo(int secao, const QString& titulo);
    void adicionaLinha(QWidget* alvo, const QString& legenda, QWidget* w, const QString& nomeRotulo = {});
    QWidget* criaControle(const zv::configuracao::Coluna& c, const zv::admin::configuracao::CampoTela& f, QWidget* pai);
    void montaSecoes();
    void montaCampos();
    // Pages with more than the column table (PaginasFiscaisConfiguracao.cpp).
    void montaContadores();
    void montaContabilista();
    void montaLogo();
    void montaTecnico();

    QWidget* m_tela;
    QWidget* m_centro = nullptr;
    QTreeWidget* m_arvore = nullptr;
    QLabel* m_titulo = nullptr;
    QStackedWidget* m_pilha = nullptr;
    QList<QWidget*> m_paineis;   // by section
    QList<QWidget*> m_conteudos; // the layout host inside each panel
    QHash<QString, QWidget*> m_grupos;
    QHash<QString, QWidget*> m_controles; // by lower-case column
    QWidget* m_ferramentas = nullptr;
    TEsperaTentativas* m_esperaTecnico = nullptr;
    QByteArray m_logo;
    bool m_logoVisivel = false;
};
