#pragma once
#include "admin/usuarios/PermissoesUsuario.h"

#include <QHash>
#include <QWidget>
#include <array>

class QCheckBox;
class QListWidget;
class QStackedWidget;

namespace zv::admin::usuarios {

// The permission grid of the user registry: one page per catalogue page (chosen from the list of
// page captions on its left, which keeps all fourteen in sight), one line per shown entry with its screen box and a box for each action column the administrator ticks. It holds the
// whole set being edited, including what has no box (hidden entries, columns set only by "Acesso
// Total", values stored by another program), so a save writes back whatever was not changed.
class TGradePermissoes : public QWidget {
    Q_OBJECT
public:
    explicit TGradePermissoes(QWidget* pai = nullptr);

    // Shows a user's set (every box first unticked).
    void defineDireitos(const Direitos& direitos);
    // The set as it now stands: the tags whose screen box is ticked.
    Direitos direitos() const;
    // Unticks every box and forgets the set.
    void limpa();

    // Enables the boxes the editor may change (those of rights he holds), or disables them all.
    void habilita(bool habilita, const Possui& possui = {});
    bool habilitada() const { return m_habilitada; }

    // "Acesso Total": ticks every screen box (853 excepted) and every column the administrator
    // ticks or that only this button sets (E of 21 excepted), on every page, shown or not — only
    // where the editor holds the right.
    void AcessoTotal();
    // "Nenhum": unticks every screen box and column (I of 419 excepted) the editor may change.
    void Nenhum();

    QCheckBox* caixaTela(int tag) const { return m_tela.value(tag); }
    QCheckBox* caixaColuna(int tag, QChar letra) const;
    QWidget* pagina(const QString& componente) const;
    void mostraPagina(const QString& componente, bool visivel);
    bool paginaVisivel(const QString& componente) const;
    // Brings a page to the front (the first when empty).
    void abrePagina(const QString& componente = {});
    QWidget* paginaAtual() const;

    QListWidget* LstPaginas;

private:
    struct Estado {
        bool tela = false;
        Direito direito;
    };
    bool pode(int tag, QChar letra) const;
    void sincroniza();
    void clicouTela(int tag, bool marcado);
    void clicouColuna(int tag, int coluna, bool marcado);
    void desmarcaColunas(int tag, const char* letras);

    QHash<int, Estado> m_estado;
    QHash<int, QCheckBox*> m_tela;
    QHash<int, std::array<QCheckBox*, 5>> m_colunas;
    QHash<QString, QWidget*> m_paginas;
    QStackedWidget* m_pilha;
    Possui m_possui;
    bool m_habilitada = false;
};

} // namespace zv::admin::usuarios
