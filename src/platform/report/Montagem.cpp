// Layout of a report over its rows into the page model.
#include "platform/report/Ajuste.h"
#include "platform/report/CodigoBarras.h"
#include "platform/report/FonteRelatorio.h"
#include "platform/report/Mascara.h"
#include "platform/report/Relatorio.h"
#include "platform/report/Verificacao.h"

#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"

#include <QHash>
#include <cmath>

namespace zv::rel {

namespace {

// Slack in mm for the page-fit test in coloca: m_y is a running sum of doubles, and without it a
// band that ends exactly on the limit could be sent to the next page by a rounding error.
constexpr double Folga = 1e-6;

// Text of a page number, date or time element. The value replaces %1 in the element's text, or is
// appended when there is no %1: for page 3 of 12, "Folha %1/%2" gives "Folha 3/12" and "Folha "
// gives "Folha 3".
QString textoSistema(Sistema s, const QString& texto, const QString& mascara, int pagina, int paginas, const QDateTime& momento)
{
    QString valor;
    switch (s) {
    case Sistema::Pagina: valor = formata(pagina, mascara); break;
    case Sistema::TotalPaginas: valor = formata(paginas, mascara); break;
    case Sistema::PaginaDeTotal: {
        const QString modelo = texto.isEmpty() ? QStringLiteral("Página %1 de %2") : texto;
        return QString(modelo).replace(QLatin1String("%1"), QString::number(pagina)).replace(QLatin1String("%2"), QString::number(paginas));
    }
    case Sistema::Data: valor = formata(momento, mascara.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mascara); break;
    case Sistema::Hora: valor = formata(momento, mascara.isEmpty() ? QStringLiteral("hh:nn:ss") : mascara); break;
    case Sistema::DataHora: valor = formata(momento, mascara.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : mascara); break;
    case Sistema::Nenhum: break;
    }
    if (texto.contains(QLatin1String("%1")))
        return QString(texto).replace(QLatin1String("%1"), valor).replace(QLatin1String("%2"), QString::number(paginas));
    return texto + valor;
}

// Running state of one total element. acumula takes the rows, somaTexto takes the printed lines
// used to check the result, valor reads the total at any moment without changing it, and zera
// starts the next group or page. The sum is kept both as a double and as zv::Currency because the
// result's type depends on the values met.
struct Acumulador {
    const Elemento* e = nullptr;
    int grupo = -1;        // reset after this group's footer; -1 never
    bool porPagina = false;
    // The detail element whose printed figures this total sums (none: the values as they are),
    // and the decimals it prints them with (-1: as they are).
    const Elemento* detalhe = nullptr;
    int casas = -1;
    double soma = 0;
    zv::Currency somaMoeda;
    bool viuMoeda = false;
    qint64 linhas = 0;
    // The detail's figures as printed since the last reset, in millionths (the check of the total).
    qint64 somaTextos = 0;
    bool textosLegiveis = true;

    void acumula(const Registro& r)
    {
        // The row counts before its value is looked at, so the divisor of Media includes rows with
        // a null value: 10, null and 20 average 30 / 3 = 10.
        ++linhas;
        if (e->agregado == Agregado::Contagem)
            return;
        QVariant v;
        if (e->calculo)
            v = e->calculo(r);
        else if (!e->coluna.isEmpty())
            v = r.valor(e->coluna);
        if (v.isNull())
            return;
        const bool ehMoeda = v.metaType() == QMetaType::fromType<zv::Currency>();
        viuMoeda = viuMoeda || ehMoeda;
        // Adding the rounded figures makes the total agree with the lines a reader can add up:
        // three values of 0.333 printed with two decimals total 0.99, where the raw sum 0.999
        // would print as 1.00.
        if (const auto impresso = casas >= 0 ? valorImpresso(v, casas) : std::nullopt) {
            somaMoeda += *impresso;
            soma += impresso->paraDouble();
            return;
        }
        if (ehMoeda) {
            somaMoeda += v.value<zv::Currency>();
            soma += v.value<zv::Currency>().paraDouble();
            return;
        }
        double d = 0;
        if (comoNumero(v, &d)) {
            soma += d;
            if (e->moeda)
                somaMoeda += zv::Currency::deVariant(v);
        }
    }
    QVariant valor() const
    {
        // One Currency value since the last reset is enough to make the result Currency, even when
        // the element is not marked as moeda.
        const bool moeda = e->moeda || viuMoeda;
        // Figures summed as printed are exact in somaMoeda.
        const double total = casas >= 0 && casas <= 4 ? somaMoeda.paraDouble() : soma;
        switch (e->agregado) {
        case Agregado::Contagem:
            return linhas;
        case Agregado::Soma:
            return moeda ? QVariant::fromValue(somaMoeda) : QVariant(total);
        case Agregado::Media:
            // Guards the division below: an average read before any row was counted is zero, in
            // the type the element prints.
            if (linhas == 0)
                return moeda ? QVariant::fromValue(zv::Currency()) : QVariant(0.0);
            return moeda ? QVariant::fromValue(somaMoeda / linhas) : QVariant(total / double(linhas));
        case Agregado::Nenhum:
            break;
        }
        // An invalid QVariant, for which coloca prints the element's fixed text.
        return {};
    }
    // A line of the detail printed: its figure counts in the check of the total.
    void somaTexto(const QString& texto)
    {
        if (texto.trimmed().isEmpty())
            return;
        // A text that holds no readable figure switches the check off until the next zera, because
        // the sum of the lines can no longer be known. A blank text is skipped and leaves the
        // check on.
        qint64 v = 0;
        if (numeroImpresso(texto, &v))
            somaTextos += v;
        else
            textosLegiveis = false;
    }
    void zera()
    {
        soma = 0;
        somaMoeda = {};
        viuMoeda = false;
        linhas = 0;
        somaTextos = 0;
        textosLegiveis = true;
    }
};

// Millionths rounded half away from zero to `casas` decimals.
qint64 arredondaMilionesimos(qint64 v, int casas)
{
    // Outside 0 to 5 decimals there is nothing to round in millionths; casasMascara's -1 for a
    // mask that is not numeric also comes through here.
    if (casas < 0 || casas >= 6)
        return v;
    qint64 passo = 1;
    for (int i = casas; i < 6; ++i)
        passo *= 10;
    // Rounding works on the magnitude and the sign is put back afterwards, which keeps halves
    // going away from zero on both sides. With 2 decimals passo is 10000: 1235000 (1.235) gives
    // 123 and a remainder of 5000, so 124 * 10000 = 1240000 (1.24), and -1235000 gives -1240000.
    const qint64 m = v < 0 ? -v : v;
    const qint64 r = (m / passo + (m % passo * 2 >= passo ? 1 : 0)) * passo;
    return v < 0 ? -r : r;
}

// What one element will put on the page for the row being printed.
struct Preparado {
    const Elemento* e;
    QString texto;
    QVariant valor;      // the value before formatting (for the spreadsheet)
    bool textoAlterado = false;
    QImage imagem;
    double altura;       // mm
    double desce = 0;    // mm it moves down, below wrapped texts that push (Banda::quebraEmpurrando)
};

// `inicios`: the moments days start at, kept through one layout (a date's needs the workstation's
// time zone, dearer than the rest of the cell).
Celula celula(const Preparado& p, QHash<QDate, QDateTime>& inicios)
{
    // The cell starts as plain text and becomes a number or a moment only when the value converts.
    // A text changed by aoImprimir stays text, because the value no longer matches what was
    // printed.
    Celula c;
    c.texto = p.texto;
    c.valor = p.texto;
    if (p.textoAlterado || p.valor.isNull())
        return c;
    const TipoMascara tipo = tipoMascara(p.e->mascara);
    const bool ehMoeda = p.valor.metaType() == QMetaType::fromType<zv::Currency>();
    const int id = p.valor.typeId();
    // Without a mask only a value of numeric type becomes a number. A text such as "00123"
    // therefore stays text and keeps its leading zeros, while under a number mask it is converted.
    const bool tipoNumerico = ehMoeda || id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double
        || id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::Float;
    double d = 0;
    if ((tipo == TipoMascara::Numero || (tipo == TipoMascara::Nenhuma && tipoNumerico)) && comoNumero(p.valor, &d)) {
        c.valor = d;
        c.formato = tipo == TipoMascara::Numero ? formatoPlanilha(p.e->mascara) : (ehMoeda ? QStringLiteral("#,##0.00") : QString());
        return c;
    }
    const bool tipoData = id == QMetaType::QDate || id == QMetaType::QDateTime;
    if (tipo == TipoMascara::Data || (tipo == TipoMascara::Nenhuma && tipoData)) {
        QDateTime m;
        if (id == QMetaType::QDate) {
            const QDate d = p.valor.toDate();
            auto inicio = inicios.find(d);
            if (inicio == inicios.end())
                inicio = inicios.insert(d, comoMomento(p.valor));
            m = *inicio;
        } else {
            m = comoMomento(p.valor);
        }
        if (m.isValid()) {
            c.valor = m;
            // Without a mask a moment at exactly midnight is formatted as a date alone.
            c.formato = tipo == TipoMascara::Data ? formatoPlanilha(p.e->mascara)
                : (m.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        }
    }
    return c;
}

// True for a text that prints a value of the row itself, from a column or a calculation. These
// elements become spreadsheet columns, and among them detalheSomado looks for the one a total adds
// up.
bool ehDadoDaLinha(const Elemento& e)
{
    return e.tipo == ItemPagina::Tipo::Texto && e.agregado == Agregado::Nenhum && e.sistema == Sistema::Nenhum
        && (e.calculo || !e.coluna.isEmpty());
}

// Lays a report out in one pass over the rows. executa drives groups, details and pages, coloca
// prints each band at m_y, and novaPagina and fechaPagina surround the content with headers and
// footers. What depends on the number of pages is left in m_pendentes and filled at the end. An
// instance serves one layout, since its totals and positions are not set back.
class Montador {
public:
    Montador(Relatorio& rel, const std::vector<Banda*>& bandas, const std::deque<Grupo>& grupos, ModeloPaginas& m)
        : m_rel(rel), m_grupos(grupos), m_m(m)
    {
        // The bands are sorted by type first because preparaTotais and preparaTabela, called
        // below, already read m_porTipo.
        for (Banda* b : bandas)
            m_porTipo[int(b->tipo)].push_back(b);
        m_m.titulo = rel.titulo;
        m_m.tamanho = rel.tamanhoPagina();
        m_m.paisagem = rel.paisagem();
        // Read once, so that the date and time agree on every page however long the layout takes.
        m_momento = rel.momento.isValid() ? rel.momento : zv::db::Relogio::agoraEstacao();
        preparaTotais();
        preparaTabela();
    }

    void executa(const std::function<bool(int, int)>& progresso)
    {
        const Dados& dados = m_rel.dados();
        const int n = dados.quantidade();
        // Without rows the model stays with no pages at all, unless the report asks to be printed
        // empty.
        if (n == 0 && !m_rel.imprimeVazio)
            return;
        const int ng = int(m_grupos.size());
        std::vector<QVariant> chaves(ng);
        // Set before novaPagina because the title and header bands print with m_atual.
        m_atual = Registro(&dados, n > 0 ? 0 : -1);
        novaPagina();
        const int passo = std::max(1, m_rel.passoProgresso);
        for (int i = 0; i < n; ++i) {
            const Registro r(&dados, i);
            int nivel = 0;
            if (i > 0) {
                // Finds the outermost group whose key changed; that group and those inside it
                // close, the innermost first. With groups customer and order, a new customer gives
                // nivel 0 and closes order, then customer, even if the order key happens to be
                // equal. With no change nivel ends at ng and nothing closes.
                while (nivel < ng && m_grupos[nivel].valorChave(r) == chaves[nivel])
                    ++nivel;
                for (int g = ng - 1; g >= nivel; --g)
                    fechaGrupo(g, m_atual);
            }
            // Moves on only after the footers above, which must show the row that ended the group,
            // as must the headers of a page those footers open. The new group headers then open
            // from the outside in.
            m_atual = r;
            for (int g = nivel; g < ng; ++g) {
                chaves[g] = m_grupos[g].valorChave(r);
                if (Banda* b = m_grupos[g].bandaCabecalho)
                    coloca(*b, r, true);
            }
            // Marks the row as not yet counted; the first detail band that really prints clears it
            // in coloca.
            m_pendente = true;
            // A row counts in the totals from its first printed detail band on; with every detail
            // band switched off (a report printed without its lines) each row counts as it is read.
            bool detalheLigado = false;
            for (Banda* b : bandas(TipoBanda::Detalhe)) {
                detalheLigado = detalheLigado || b->visivel;
                coloca(*b, r, true);
            }
            // When a detail band is visible but antesDeImprimir refused each one, the row printed
            // nothing and stays out of the totals.
            if (m_pendente && !detalheLigado) {
                acumula(r, false);
                acumula(r, true);
            }
            m_pendente = false;
            // A cancelled layout keeps the pages made so far but leaves here at once: no closing
            // footers or summary, and the page number texts stay empty because resolvePendentes
            // does not run.
            if (progresso && (i + 1) % passo == 0 && !progresso(i + 1, n)) {
                m_m.cancelado = true;
                return;
            }
        }
        if (n > 0)
            for (int g = ng - 1; g >= 0; --g)
                fechaGrupo(g, m_atual);
        for (Banda* b : bandas(TipoBanda::Resumo))
            coloca(*b, m_atual, true);
        // The last footer is placed before resolvePendentes, since it may hold page number
        // elements of its own, and only now is the page count final.
        fechaPagina(true);
        resolvePendentes();
    }

private:
    const std::vector<Banda*>& bandas(TipoBanda t) { return m_porTipo[int(t)]; }

    // Creates one accumulator for each total element and decides when it is reset: a total in a
    // group's header or footer with that group, one in a page footer with each page, the others
    // never. Elements are looked up by address, so the bands' element lists must not change while
    // the layout runs.
    void preparaTotais()
    {
        for (const auto& lista : m_porTipo) {
            for (Banda* b : lista) {
                int grupo = -1;
                for (int g = 0; g < int(m_grupos.size()); ++g)
                    if (m_grupos[g].bandaRodape == b || m_grupos[g].bandaCabecalho == b)
                        grupo = g;
                for (const Elemento& e : b->elementos) {
                    if (e.agregado == Agregado::Nenhum)
                        continue;
                    Acumulador a;
                    a.e = &e;
                    a.grupo = grupo;
                    a.porPagina = b->tipo == TipoBanda::RodapePagina;
                    // A count has no figures to round or to check, so it is tied to no detail
                    // element.
                    if (e.agregado != Agregado::Contagem) {
                        a.detalhe = detalheSomado(e);
                        if (a.detalhe) {
                            a.casas = casasMascara(a.detalhe->mascara);
                            m_somasDoDetalhe[a.detalhe].push_back(int(m_totais.size()));
                        }
                    }
                    m_indiceTotal.insert(&e, int(m_totais.size()));
                    m_totais.push_back(a);
                }
            }
        }
    }

    // The detail element a total sums: the one it names, or the one printing its column.
    const Elemento* detalheSomado(const Elemento& total)
    {
        if (total.somaDe)
            return total.somaDe;
        if (total.coluna.isEmpty() || total.calculo)
            return nullptr;
        // Only a visible detail element that prints the plain column qualifies, as the total must
        // follow figures the reader sees. Without one the total sums the raw values and is not
        // checked.
        for (Banda* b : bandas(TipoBanda::Detalhe))
            for (const Elemento& e : b->elementos)
                if (ehDadoDaLinha(e) && !e.calculo && e.visivel && e.coluna.compare(total.coluna, Qt::CaseInsensitive) == 0)
                    return &e;
        return nullptr;
    }

    // The spreadsheet columns: the detail bands' row values, titled by the column header text above them.
    void preparaTabela()
    {
        for (Banda* b : bandas(TipoBanda::Detalhe)) {
            for (const Elemento& e : b->elementos) {
                if (!ehDadoDaLinha(e))
                    continue;
                QString titulo;
                double melhor = 0;
                for (Banda* c : bandas(TipoBanda::CabecalhoColunas)) {
                    for (const Elemento& t : c->elementos) {
                        if (t.tipo != ItemPagina::Tipo::Texto || t.texto.isEmpty() || ehDadoDaLinha(t) || t.sistema != Sistema::Nenhum)
                            continue;
                        // Width shared by the value and the header text; the widest overlap gives
                        // the title. A value from 10 to 40 mm shares 5 mm with a header from 0 to
                        // 15 and 25 mm with one from 15 to 45, so the second wins. Texts that
                        // merely touch share 0 and do not match.
                        const double sobra = std::min(e.ret.right(), t.ret.right()) - std::max(e.ret.left(), t.ret.left());
                        if (sobra > melhor) {
                            melhor = sobra;
                            titulo = t.texto;
                        }
                    }
                }
                if (titulo.isEmpty())
                    titulo = e.coluna.isEmpty() ? e.nome : e.coluna;
                m_colunaTabela.insert(&e, int(m_m.colunas.size()));
                m_m.colunas << titulo;
            }
        }
    }

    // Height kept free at the bottom of each page. It uses the designed heights of the visible
    // footer bands, and both the content limit and the footer position come from it.
    double alturaRodape()
    {
        double h = 0;
        for (Banda* b : bandas(TipoBanda::RodapePagina))
            if (b->visivel)
                h += b->altura;
        return h;
    }

    void novaPagina()
    {
        // The previous page gets its footer while it is still the last in the list, because coloca
        // writes to paginas.back().
        if (m_temPagina)
            fechaPagina(false);
        m_m.paginas.emplace_back();
        m_temPagina = true;
        m_y = m_rel.margens.top();
        // Lowest point content may reach: on a 297 mm page with a 10 mm bottom margin and a 15 mm
        // footer it is 272.
        m_limite = m_m.tamanho.height() - m_rel.margens.bottom() - alturaRodape();
        m_temConteudo = false;
        const bool primeira = m_m.paginas.size() == 1;
        // The bands here are placed with conteudo false, so they neither test the limit nor open a
        // page, which would call novaPagina again from inside itself.
        if (!primeira || m_rel.cabecalhoPrimeiraPagina)
            for (Banda* b : bandas(TipoBanda::CabecalhoPagina))
                coloca(*b, m_atual, false);
        if (primeira)
            for (Banda* b : bandas(TipoBanda::Titulo))
                coloca(*b, m_atual, false);
        for (Banda* b : bandas(TipoBanda::CabecalhoColunas))
            coloca(*b, m_atual, false);
    }

    void fechaPagina(bool ultima)
    {
        if (!ultima || m_rel.rodapeUltimaPagina) {
            // The footer stands at a fixed height, however far the content went; several footer
            // bands stack from there as coloca advances m_y.
            m_y = m_m.tamanho.height() - m_rel.margens.bottom() - alturaRodape();
            for (Banda* b : bandas(TipoBanda::RodapePagina))
                coloca(*b, m_atual, false);
        }
        // Page totals are cleared after the footer printed them, and also when the last page
        // leaves its footer out.
        for (Acumulador& a : m_totais)
            if (a.porPagina)
                a.zera();
    }

    void fechaGrupo(int g, const Registro& r)
    {
        // The footer prints before the reset, since it shows the very totals cleared below.
        if (Banda* b = m_grupos[g].bandaRodape)
            coloca(*b, r, true);
        for (Acumulador& a : m_totais)
            if (a.grupo == g)
                a.zera();
    }

    // Adds the row to one kind of total: page totals, or group and report totals. coloca calls it
    // twice for a row because the two kinds are due at different moments.
    void acumula(const Registro& r, bool porPagina)
    {
        for (Acumulador& a : m_totais)
            if (a.porPagina == porPagina)
                a.acumula(r);
    }

    QVariant valorDe(const Elemento& e, const Registro& r) const
    {
        // A calculation wins over a column, and a column over the fixed value. The calculation
        // also runs when an empty report is printed, with a record that stands on no row.
        if (e.calculo)
            return e.calculo(r);
        if (!e.coluna.isEmpty())
            return r.valido() ? r.valor(e.coluna) : QVariant();
        return e.valor;
    }

    // Prints one band at m_y. First it works out texts and heights without touching the page, then
    // it decides on a page break, and only then adds the items and fits their texts. conteudo is
    // true for bands that may open a page; headers, titles and footers pass false.
    void coloca(Banda& b, const Registro& r, bool conteudo)
    {
        // visivel is read again because antesDeImprimir receives the band itself and may switch it
        // off.
        if (!b.visivel || (b.antesDeImprimir && !b.antesDeImprimir(b, r)) || !b.visivel)
            return;
        const bool detalhe = b.tipo == TipoBanda::Detalhe;
        // Totals include the row from its first printed detail band on; page totals once the page
        // the row goes to is known.
        const bool acumulaPagina = detalhe && m_pendente;
        // Group and report totals take the row before the elements are valued, so a running total
        // inside the detail band already includes the line it stands on.
        if (acumulaPagina) {
            m_pendente = false;
            acumula(r, false);
        }
        std::vector<Preparado> itens;
        itens.reserve(b.elementos.size());
        double altura = b.altura;
        for (const Elemento& e : b.elementos) {
            if (!e.visivel)
                continue;
            Preparado p{&e, {}, {}, false, {}, e.ret.height()};
            switch (e.tipo) {
            case ItemPagina::Tipo::Texto:
            case ItemPagina::Tipo::Barras:
                // Left empty for now: a text waits for resolvePendentes, and a barcode is filled
                // further down once its page is known.
                if (e.sistema != Sistema::Nenhum)
                    break;
                if (e.agregado != Agregado::Nenhum)
                    p.valor = m_totais[m_indiceTotal.value(&e)].valor();
                else
                    p.valor = valorDe(e, r);
                // An element with no value prints its fixed text, which is how plain labels work.
                // A null value that is still valid goes to formata and prints empty instead.
                p.texto = p.valor.isValid() ? formata(p.valor, e.mascara) : e.texto;
                if (e.aoImprimir) {
                    const QString antes = p.texto;
                    e.aoImprimir(p.texto, r);
                    p.textoAlterado = p.texto != antes;
                }
                // Measured in the font that will be printed, not the one the element names, or the
                // height could differ from the lines drawn. The box never becomes shorter than
                // designed.
                if (e.quebraLinha && e.estica && !p.texto.isEmpty())
                    p.altura = std::max(e.ret.height(),
                                        alturaTextoQuebrado(fonteImpressa(e.fonte), e.ret.width(), e.alinhamento, p.texto));
                break;
            case ItemPagina::Tipo::Imagem:
                if (e.calculo || !e.coluna.isEmpty()) {
                    const QVariant v = valorDe(e, r);
                    p.imagem = v.typeId() == QMetaType::QImage ? v.value<QImage>() : imagemDeBytes(v.toByteArray());
                } else {
                    p.imagem = e.imagem;
                }
                break;
            default:
                break;
            }
            itens.push_back(std::move(p));
        }
        // The order of these steps matters: empurra sets how far each item moves down, the band
        // height and cresceMolduras use that, and the elements that grow with the band need the
        // final height.
        altura += empurra(itens);
        for (const Preparado& p : itens)
            if (p.e->quebraLinha && p.e->estica)
                altura = std::max(altura, p.e->ret.top() + p.desce + p.altura);
        altura = std::max(altura, cresceMolduras(itens));
        for (Preparado& p : itens) {
            // Adds the growth of the band, not its height: in a band that goes from 5 to 12 mm, a
            // 4 mm side line becomes 11 mm.
            if (p.e->cresceComBanda)
                p.altura = p.e->ret.height() + std::max(0.0, altura - b.altura);
            else if (p.e->cresceCom)
                for (const Preparado& q : itens)
                    if (q.e == p.e->cresceCom)
                        p.altura = p.e->ret.height() + std::max(0.0, q.altura - q.e->ret.height());
        }
        if (conteudo) {
            if (!m_temPagina)
                novaPagina();
            else if (m_temConteudo && (b.quebraPaginaAntes || m_y + altura > m_limite + Folga))
                novaPagina();
            m_temConteudo = true;
        }
        // Page totals wait until here because novaPagina may have just printed and cleared those
        // of the page before; the row belongs to the page it lands on.
        if (acumulaPagina)
            acumula(r, true);
        // Taken after the possible page break: novaPagina adds to the page list, which can move
        // the pages in memory, and it changes m_y.
        Pagina& pg = m_m.paginas.back();
        const int indicePagina = int(m_m.paginas.size()) - 1;
        const QPointF origem(m_rel.margens.left(), m_y);
        std::vector<Celula>* linhaTabela = nullptr;
        if (detalhe && conteudo && !m_colunaTabela.isEmpty()) {
            // Several detail bands of the same row fill one spreadsheet row; a new one starts only
            // when the record changes.
            if (m_linhaTabelaDe != r.linha()) {
                m_m.linhas.emplace_back(m_m.colunas.size());
                m_linhaTabelaDe = r.linha();
            }
            linhaTabela = &m_m.linhas.back();
        }
        const size_t primeiroItem = pg.itens.size();
        for (Preparado& p : itens) {
            const Elemento& e = *p.e;
            if (e.tipo == ItemPagina::Tipo::Texto)
                confereTotais(e, p.texto);
            ItemPagina it;
            it.tipo = e.tipo;
            it.nome = e.nome;
            // From band coordinates to page coordinates, with the downward shift and the grown
            // height.
            it.ret = QRectF(e.ret.topLeft() + origem + QPointF(0, p.desce), QSizeF(e.ret.width(), p.altura));
            // Every text in the report font, whatever family the element names (FonteRelatorio.h).
            it.fonte = fonteImpressa(e.fonte);
            it.alinhamento = e.alinhamento;
            it.quebraLinha = e.quebraLinha;
            it.cor = e.cor;
            it.fundo = e.fundo;
            it.espessura = e.espessura;
            it.mantemProporcao = e.mantemProporcao;
            switch (e.tipo) {
            case ItemPagina::Tipo::Texto:
                it.texto = p.texto;
                // Notes the index the item will get when it is pushed below. The end of the band
                // is not known yet, so fimBanda is set after the loop.
                if (e.sistema != Sistema::Nenhum)
                    m_pendentes.push_back({indicePagina, pg.itens.size(), &e, primeiroItem, primeiroItem});
                if (linhaTabela) {
                    const int col = m_colunaTabela.value(&e, -1);
                    if (col >= 0)
                        (*linhaTabela)[col] = celula(p, m_inicios);
                }
                break;
            case ItemPagina::Tipo::Imagem:
                // An empty image leaves no item on the page.
                if (p.imagem.isNull())
                    continue;
                it.imagem = p.imagem;
                break;
            case ItemPagina::Tipo::Barras:
                // The bars are computed in this pass, so the page number they carry has to be put
                // in now.
                if (e.sistema != Sistema::Nenhum)
                    p.texto = textoSistema(e.sistema, e.texto, e.mascara, indicePagina + 1 + m_rel.deslocamentoPagina, 0, m_momento);
                if (p.texto.isEmpty())
                    continue;
                colocaBarras(pg, std::move(it), e, p.texto);
                continue;
            default:
                break;
            }
            pg.itens.push_back(std::move(it));
        }
        ajusta(pg, primeiroItem, pg.itens.size());
        // Entries noted by this call are the last ones in the list, so walking back until the page
        // or the item index no longer matches finds just those.
        for (size_t i = m_pendentes.size(); i > 0 && m_pendentes[i - 1].pagina == indicePagina
                                            && m_pendentes[i - 1].item >= primeiroItem; --i)
            m_pendentes[i - 1].fimBanda = pg.itens.size();
        m_y += altura;
    }

    // What stands below a wrapped text that pushes moves down by what its lines take beyond its
    // box (and by what the texts above it pushed it); answers how much the band grows.
    static double empurra(std::vector<Preparado>& itens)
    {
        std::vector<Preparado*> ordem;
        for (Preparado& p : itens)
            ordem.push_back(&p);
        // From top to bottom, so the shift of each text above is final before it is passed on.
        std::stable_sort(ordem.begin(), ordem.end(), [](const Preparado* a, const Preparado* b) { return a->e->ret.top() < b->e->ret.top(); });
        double cresce = 0;
        for (size_t i = 0; i < ordem.size(); ++i) {
            Preparado& p = *ordem[i];
            for (size_t j = 0; j < i; ++j) {
                const Preparado& q = *ordem[j];
                // Takes the largest push, not the sum, because each one already carries what came
                // from above. A 5 mm text at top 0 that takes 12 pushes by 7; a pushing text at 6
                // that grows by 3 passes on 7 + 3, so an item at 12 moves down 10. Items with the
                // same top do not push each other.
                if (q.e->empurra && q.e->ret.top() < p.e->ret.top())
                    p.desce = std::max(p.desce, q.desce + q.altura - q.e->ret.height());
            }
            if (p.e->empurra)
                cresce = std::max(cresce, p.desce + p.altura - p.e->ret.height());
        }
        return cresce;
    }

    // A frame drawn around a wrapped text that grows grows with it, keeping what it left below the
    // text (up to a millimetre), so the text's lines do not run across its bottom side; answers how
    // far down the band's frames now reach (0 when none grew).
    static double cresceMolduras(std::vector<Preparado>& itens)
    {
        // Hides the file's Folga inside this function.
        constexpr double Folga = 0.05; // mm a text's box may pass its frame's sides
        double fundo = 0;
        for (Preparado& m : itens) {
            // A fill without sides (a line's background) is left as it was.
            if (m.e->tipo != ItemPagina::Tipo::Retangulo || m.e->espessura <= 0)
                continue;
            const QRectF& f = m.e->ret;
            for (const Preparado& t : itens) {
                const QRectF& r = t.e->ret;
                // Containment is tested on the designed boxes, before any shift or growth, so a
                // text counts as framed only if it was drawn inside.
                if (!(t.e->quebraLinha && t.e->estica) || t.altura <= r.height() || r.top() < f.top() - Folga
                    || r.bottom() > f.bottom() + Folga || r.left() < f.left() - Folga || r.right() > f.right() + Folga)
                    continue;
                // For a frame 10 mm high at top 0 and a text at top 2 in a 7 mm box, 1 mm is left
                // below. If the text grows to 15 mm, the frame must reach 2 + 15 + 1 = 18. With
                // several texts the lowest one decides, and the frame never shrinks.
                const double abaixo = std::clamp(f.bottom() - r.bottom(), 0.0, 1.0);
                const double ate = r.top() + t.desce + t.altura + abaixo;
                if (ate > f.top() + m.desce + m.altura) {
                    m.altura = ate - f.top() - m.desce;
                    fundo = std::max(fundo, ate);
                }
            }
        }
        return fundo;
    }

    // The band's texts fitted to their boxes (items [de, ate) of the page).
    void ajusta(Pagina& pg, size_t de, size_t ate)
    {
        // These pointers hold only until the page gets another item, so they are gathered anew for
        // each call.
        std::vector<ItemPagina*> daBanda;
        for (size_t i = de; i < ate; ++i)
            daBanda.push_back(&pg.itens[i]);
        ajustaTextos(daBanda, m_rel.margens.left(), m_m.tamanho.width() - m_rel.margens.right());
    }

    // A detail line's figure counts in the totals of its element; a total printed is checked
    // against the figures of the lines it sums.
    void confereTotais(const Elemento& e, const QString& texto)
    {
        // One detail text feeds each total that sums its element, such as group, page and report
        // totals, each with its own reset.
        const auto somas = m_somasDoDetalhe.constFind(&e);
        if (somas != m_somasDoDetalhe.cend())
            for (int i : *somas)
                m_totais[i].somaTexto(texto);
        const auto it = m_indiceTotal.constFind(&e);
        if (it == m_indiceTotal.cend())
            return;
        const Acumulador& a = m_totais[*it];
        qint64 impresso = 0;
        // Only a sum tied to a detail element whose lines were all readable is compared; an
        // average or a total of raw values has no printed lines it must match.
        if (!a.detalhe || e.agregado != Agregado::Soma || !a.textosLegiveis || !numeroImpresso(texto, &impresso))
            return;
        // The lines may show more decimals than the total, so their sum is rounded to the total's
        // mask first: 0.333 three times is 999000 millionths, which a two-decimal total prints as
        // 1.00.
        const qint64 linhas = arredondaMilionesimos(a.somaTextos, casasMascara(e.mascara));
        if (impresso != linhas)
            m_m.totaisDivergentes << QStringLiteral("%1: %2 impresso, soma das linhas %3")
                                         .arg(e.nome.isEmpty() ? e.coluna : e.nome, texto,
                                              formata(double(linhas) / 1e6, e.mascara));
    }

    // The bars fill the element; the digits, when shown, take the lower part.
    static void colocaBarras(Pagina& pg, ItemPagina it, const Elemento& e, const QString& dados)
    {
        QRectF area = it.ret;
        ItemPagina legenda;
        if (e.mostraTexto) {
            // The digits take 30% of the height, at most 3.5 mm: 3 mm of a 10 mm element, 3.5 mm
            // of a 20 mm one.
            const double h = std::min(3.5, it.ret.height() * 0.3);
            area.setHeight(it.ret.height() - h);
            // Copied before it is moved into the page below, so the caption keeps the name, font
            // and colour of the element.
            legenda = it;
            legenda.tipo = ItemPagina::Tipo::Texto;
            legenda.ret = QRectF(it.ret.left(), area.bottom(), it.ret.width(), h);
            legenda.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
            legenda.texto = dados;
        }
        it.texto = dados;
        it.barras = barrasDoCodigo(e.barras, dados, area);
        pg.itens.push_back(std::move(it));
        if (e.mostraTexto)
            pg.itens.push_back(std::move(legenda));
    }

    void resolvePendentes()
    {
        const int desloca = m_rel.deslocamentoPagina;
        // The offset counts in the total as well: with 10 pages and an offset of 2, the third page
        // reads 5 of 12.
        const int total = m_m.quantidadePaginas() + desloca;
        for (const Pendente& p : m_pendentes) {
            const Elemento& e = *p.e;
            m_m.paginas[p.pagina].itens[p.item].texto =
                textoSistema(e.sistema, e.texto, e.mascara, p.pagina + 1 + desloca, total, m_momento);
            // The whole band is fitted again, because these texts were still empty when coloca
            // fitted it.
            ajusta(m_m.paginas[p.pagina], p.inicioBanda, p.fimBanda);
        }
    }

    // A text to be filled in at the end. Page and items are kept as indices because both lists go
    // on growing after the entry is made; items are only appended, so the indices stay right.
    struct Pendente {
        int pagina;
        size_t item;
        const Elemento* e;
        size_t inicioBanda = 0; // the items of the band printing that put it on the page
        size_t fimBanda = 0;
    };

    Relatorio& m_rel;
    const std::deque<Grupo>& m_grupos;
    ModeloPaginas& m_m;
    // Indexed by the value of TipoBanda, which must stay below 8.
    std::vector<Banda*> m_porTipo[8];
    std::vector<Acumulador> m_totais;
    QHash<const Elemento*, int> m_indiceTotal;
    QHash<const Elemento*, std::vector<int>> m_somasDoDetalhe; // the totals of each detail element
    QHash<const Elemento*, int> m_colunaTabela;
    QHash<QDate, QDateTime> m_inicios; // the spreadsheet's dates: when each day starts
    std::vector<Pendente> m_pendentes;
    QDateTime m_momento;
    // The row that headers and footers print with; during a group change it is still the last row
    // of the old group.
    Registro m_atual;
    bool m_temPagina = false;
    // Whether the current page holds a content band yet; headers and titles do not count.
    bool m_temConteudo = false;
    // The current row has not been counted in the totals yet.
    bool m_pendente = false;
    // Record whose spreadsheet row is being filled; -1 before the first.
    int m_linhaTabelaDe = -1;
    double m_y = 0;
    double m_limite = 0;
};

} // namespace

std::shared_ptr<ModeloPaginas> Relatorio::monta(const std::function<bool(int, int)>& progresso)
{
    // Runs before the bands are gathered, so what the event changes in the report takes part in
    // this layout.
    if (antesDeImprimir)
        antesDeImprimir();
    return montaSemEvento(progresso);
}

// Builds a new model on each call. The band pointers are borrowed from m_bandas, which must not
// change during the layout. The model is registered with ModoVerificacao even when the layout was
// cancelled or produced no pages.
std::shared_ptr<ModeloPaginas> Relatorio::montaSemEvento(const std::function<bool(int, int)>& progresso)
{
    auto m = std::make_shared<ModeloPaginas>();
    std::vector<Banda*> bandas;
    for (const auto& b : m_bandas)
        bandas.push_back(b.get());
    Montador(*this, bandas, m_grupos, *m).executa(progresso);
    ModoVerificacao::registra(m);
    return m;
}

} // namespace zv::rel
