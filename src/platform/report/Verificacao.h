#pragma once
#include "platform/report/Modelo.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace zv::rel {

// The report engine's test mode: what a reader of a laid-out report would find wrong in it.

// A text the painter cuts at its box: a single line wider than the box, a wrapped text with a line
// still wider than the box, or wrapped lines taller than a box that does not stretch.
struct Corte {
    int pagina = 0;          // from 1
    QString nome;            // the element's component name
    QString texto;
    double medida = 0;       // mm drawn: the width (the height of a wrapped text whose lines fit the width)
    double caixa = 0;        // mm of the box the same way
    bool perdeDigito = false; // the part cut off holds a digit

    QString descricao() const;
};
std::vector<Corte> textosCortados(const ModeloPaginas& m);

// The smallest size (points) a reader reads: a text the layout shrank below it to fit its box is
// as good as cut.
inline constexpr double FonteLegivel = 6.0;

// The texts the layout shrank below FonteLegivel to fit their boxes, one description each
// ("texto" (nome, página p): 4,5 pt de 8,0 pt).
QStringList textosEncolhidos(const ModeloPaginas& m);

// Two texts side by side on a line drawn closer than Separacao (Ajuste.h), or over one another:
// a reader takes them for one ("12.345.678,9112.345,00"). Each as the painter draws it
// (extensaoDesenhada); the left one first.
struct Encosto {
    int pagina = 0;          // from 1
    QString nomeEsquerda, textoEsquerda, nomeDireita, textoDireita;
    double distancia = 0;    // mm between them; below 0 they cross

    QString descricao() const;
};
std::vector<Encosto> textosEncostados(const ModeloPaginas& m);

// The texts drawn across a line or a frame's edge of their page: a box's side that runs through a
// text's letters (a name run into the next box of a form, a figure struck through by a rule), one
// description each ("texto" (nome, página p): cruza a linha vertical em 123,4 mm). Each text as the
// painter draws it (extensaoDesenhada, alturaDesenhada); a line that only touches its ends does not
// count.
QStringList textosSobreLinhas(const ModeloPaginas& m);

// Every text that loses a digit, every two texts of a line that touch (textosEncostados) and every
// total that differs from the sum of its printed lines (ModeloPaginas::totaisDivergentes), one
// description each; empty when the report reads whole.
QStringList problemas(const ModeloPaginas& m);

// While one lives, every layout of the process is kept with its problems: a test drives screens
// that print and then reads what they laid out. One at a time.
class ModoVerificacao {
public:
    ModoVerificacao();
    ~ModoVerificacao();
    ModoVerificacao(const ModoVerificacao&) = delete;
    ModoVerificacao& operator=(const ModoVerificacao&) = delete;

    // The layouts since the start or the last call of leva(), in order.
    const std::vector<std::shared_ptr<const ModeloPaginas>>& modelos() const { return m_modelos; }
    // Their problems, each after the report's title.
    QStringList achados() const;
    // Hands over the layouts kept and starts a new list.
    std::vector<std::shared_ptr<const ModeloPaginas>> leva();

    // Called by the engine after each layout.
    static void registra(const std::shared_ptr<const ModeloPaginas>& m);

private:
    std::vector<std::shared_ptr<const ModeloPaginas>> m_modelos;
};

} // namespace zv::rel
