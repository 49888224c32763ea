#pragma once
#include <QString>
#include <QVector>

// The fixed catalogue of every right a user can be granted: a tag (the nrTag of Permissao), the
// tab page and caption it is shown with, and the action columns of Permissao that can carry "X"
// with it. dsVisualizar is "X" on every stored row and is not listed.
namespace CatalogoPermissoes {

// How an offered action column is set.
enum class Marcacao {
    Marcavel,      // a box the administrator ticks; "Acesso Total" ticks it too
    SoAcessoTotal, // no box of its own: only "Acesso Total" sets it
    SegueTela,     // no box of its own: "X" whenever the entry's screen box is ticked
    ForaTotal,     // a box the administrator ticks; "Acesso Total" leaves it unticked
};

struct Coluna {
    QChar letra; // N = dsIncluir, A = dsAlterar, E = dsExcluir, I = dsImprimir, B = dsBaixa
    Marcacao marcacao = Marcacao::Marcavel;
};

struct Pagina {
    QString componente; // tab page component
    QString legenda;
};

struct Item {
    int tag = 0;
    int pagina = 0;       // index into paginas()
    QString legenda;      // caption of the screen box
    QVector<Coluna> colunas;
    bool oculto = false;       // no visible box: granted only through "Acesso Total"
    bool emAcessoTotal = true; // whether "Acesso Total" ticks the screen box
    int pai = 0;               // tag of the entry this one sits under as a sub-right (0: none)
    QString grupo;             // heading within the page, where the page has headings

    bool oferece(QChar letra) const;
};

// The 14 tab pages in tab order.
const QVector<Pagina>& paginas();
// The 204 entries, page by page in screen order (62 and 872 guard what the program adds: the
// rights beyond the fixed list are listed in src/admin/design.md).
const QVector<Item>& itens();
// The entry of a tag; nullptr when the catalogue does not know it.
const Item* item(int tag);

// Column of Permissao for an action letter ("dsIncluir" for 'N' …); empty for other letters.
QString colunaDaLetra(QChar letra);

} // namespace CatalogoPermissoes
