#pragma once
#include "frame/forms/TelaMdi.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;

// A report's filter screen told as data: its name, captions and rows of fields, each field named
// as the screen names it. TTelaFiltros builds any of them; the screen then keeps only what its
// report does with the filters.

// One piece of a row, laid out left to right in the order given (which is the keyboard order).
struct PecaFiltro {
    enum class Tipo {
        Rotulo, // a caption, the buddy of the field after it
        Texto,  // a line edit (`tamanho`: its length, 0 for none)
        Data,   // a date field ("dd/MM/yyyy", calendar pop-up)
        Lista,  // a name combo (`editavel`), at least 280 wide
        Codigo, // an editable combo showing a code, at most 90 wide, disabled
        Opcoes, // a radio group titled `texto` over `itens`, `valor` chosen
        Marca,  // a check box with `texto`, checked when `valor` is 1
        Nota,   // a wrapped text
    };
    Tipo tipo = Tipo::Rotulo;
    const char* nome = nullptr; // objectName, where the piece has one
    QString texto;
    QStringList itens;
    int valor = 0;
    int tamanho = 0;
    bool editavel = true;
    QString dica; // tooltip
};

struct DescricaoTelaFiltros {
    const char* nome = nullptr; // objectName
    QString titulo;    // window title
    QString cabecalho; // the bold caption at the top
    QList<QList<PecaFiltro>> linhas;
    // The buttons at the foot: print, then leave.
    const char* nomeImprimir = "BitBtn1";
    QString dicaImprimir;
    const char* nomeSair = "BitBtn2";
};

namespace PecasFiltro {
inline PecaFiltro peca(PecaFiltro::Tipo tipo, const char* nome, const QString& texto = {})
{
    PecaFiltro p;
    p.tipo = tipo;
    p.nome = nome;
    p.texto = texto;
    return p;
}
inline PecaFiltro rotulo(const char* nome, const QString& texto) { return peca(PecaFiltro::Tipo::Rotulo, nome, texto); }
inline PecaFiltro texto(const char* nome, int tamanho = 0, const QString& dica = {})
{
    PecaFiltro p = peca(PecaFiltro::Tipo::Texto, nome);
    p.tamanho = tamanho;
    p.dica = dica;
    return p;
}
inline PecaFiltro data(const char* nome) { return peca(PecaFiltro::Tipo::Data, nome); }
inline PecaFiltro lista(const char* nome, bool editavel)
{
    PecaFiltro p = peca(PecaFiltro::Tipo::Lista, nome);
    p.editavel = editavel;
    return p;
}
inline PecaFiltro codigo(const char* nome) { return peca(PecaFiltro::Tipo::Codigo, nome); }
inline PecaFiltro opcoes(const char* nome, const QString& titulo, const QStringList& itens, int escolhida)
{
    PecaFiltro p = peca(PecaFiltro::Tipo::Opcoes, nome, titulo);
    p.itens = itens;
    p.valor = escolhida;
    return p;
}
inline PecaFiltro marca(const char* nome, const QString& texto, bool marcada, const QString& dica = {})
{
    PecaFiltro p = peca(PecaFiltro::Tipo::Marca, nome, texto);
    p.valor = marcada ? 1 : 0;
    p.dica = dica;
    return p;
}
inline PecaFiltro nota(const QString& texto) { return peca(PecaFiltro::Tipo::Nota, nullptr, texto); }
} // namespace PecasFiltro

class TTelaFiltros : public TTelaMdi {
    Q_OBJECT
public:
    // Builds the screen; the print button is left for the screen to connect, "Sair" closes it.
    explicit TTelaFiltros(const DescricaoTelaFiltros& descricao, QWidget* parent = nullptr);

    // A piece by its name.
    template <class T>
    T* peca(const char* nome) const
    {
        return findChild<T*>(QString::fromLatin1(nome));
    }

    QPushButton* BotaoImprimir;
    QPushButton* BotaoSair;
};
