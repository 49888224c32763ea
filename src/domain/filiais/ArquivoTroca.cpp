// The branch exchange file's lines: products and customers to JSON and back.
//
// Each entity is described once by its table of fields (member name, how to write it, how to read
// it), in the order of the entity's fields: its own first, then its base's. The writer walks the
// table; the reader matches each member to a field by name without regard to case. A name that
// occurs twice in one object (the customer's apelido, dsMotivo and regiao, which hide the
// person's) fills the entity's own field on its first occurrence and the base's on the second.
// Members that match no field are ignored, so a file from a newer branch still imports.
#include "domain/filiais/ArquivoTroca.h"

#include "platform/core/Erro.h"
#include "domain/filiais/EscritorJson.h"
#include "domain/filiais/LeitorJson.h"
#include "domain/pessoas/Cliente.h"
#include "domain/produtos/Produto.h"

#include <QLatin1StringView>
#include <functional>
#include <limits>
#include <type_traits>

namespace zv::filiais {

namespace {

// A member value of the wrong kind; the object reader names the member.
struct ValorInvalido {};

// One entry of an entity's table. The std::function members hide the field's own type, so texts,
// numbers, dates and nested entities of the same T can stand in one vector and be walked by one
// loop.
template <class T>
struct Campo {
    // A view, not a copy: the characters must outlive the table, which holds for the string
    // literals the tables pass.
    QLatin1StringView nome;
    // Must write exactly one value, because escreveObjeto has just written the member name it
    // belongs to.
    std::function<void(EscritorJson&, const T&)> escreve;
    // Converts the value and hands it to the entity; throws ValorInvalido, without a name, when
    // the kind is wrong.
    std::function<void(T&, const ValorJson&)> le;
};

// The order matters twice: it is the order of the members in the file, and it decides which of two
// fields with the same name is filled first.
template <class T>
using Campos = std::vector<Campo<T>>;

// Declared ahead of the object writer and reader, which call it for whatever entity they meet.
// There is no general body, so an entity used without its own specialization does not build. A
// specialization must also be declared before the code that first uses it, which is why the tables
// of nested and base entities stand above those of their holders.
template <class T>
const Campos<T>& camposDe();

// ---- values ----

void escreveValor(EscritorJson& e, int v) { e.valor(v); }
// The type of the field picks the overload. A field of a new type needs an escreveValor here and a
// matching leValor below, both above campo.
void escreveValor(EscritorJson& e, double v) { e.valor(v); }
void escreveValor(EscritorJson& e, bool v) { e.valor(v); }
void escreveValor(EscritorJson& e, const QString& v) { e.valor(v); }
void escreveValor(EscritorJson& e, const QDateTime& v) { e.valor(v); }
// Money travels as a plain JSON number, and leValor turns it back into the money type with
// deDouble.
void escreveValor(EscritorJson& e, zv::Currency v) { e.valor(v.paraDouble()); }

// The position of each name is the enum's numeric value: the writer indexes with int(v) and the
// reader casts the index back. "fabricado" is at index 1, so it stands for the value 1 both ways.
// Reordering the names or the enum alone would change the meaning of files already written.
const char16_t* const NomesComposicao[] = {u"simples", u"fabricado", u"composto"};
// Same rule as NomesComposicao: the index is the enum value, so a new person type needs its name
// here at the matching position.
const char16_t* const NomesTipoPessoa[] = {u"tpCliente",   u"tpFuncionario",   u"tpFornecedor",
                                           u"tpFabricante", u"tpCartao",       u"tpFilial",
                                           u"tpTransportador", u"tpCredor",    u"tpPaciente"};

// No range check: the value must be one of the enum's, with a name in the table.
void escreveValor(EscritorJson& e, TTipoComposicaoProduto v) { e.valor(NomesComposicao[int(v)]); }
void escreveValor(EscritorJson& e, TTipoPessoa v) { e.valor(NomesTipoPessoa[int(v)]); }

// Writes one entity as a JSON object by walking its table. A nested entity comes back here through
// the optional overload of escreveValor, so the depth follows the entities themselves.
template <class T>
void escreveObjeto(EscritorJson& e, const T& objeto)
{
    e.iniciaObjeto();
    // Each field of the table is written, empty ones included, so objects of one entity have the
    // same members in the same order.
    for (const Campo<T>& c : camposDe<T>()) {
        e.membro(c.nome);
        c.escreve(e, objeto);
    }
    e.terminaObjeto();
}

// An absent entity becomes null and not an empty object, so the reader can tell "none" from
// "present with default fields".
template <class T>
void escreveValor(EscritorJson& e, const std::optional<T>& v)
{
    if (v)
        escreveObjeto(e, *v);
    else
        e.valorNulo();
}

// Reading: null stands for the empty value of every kind.

void leValor(const ValorJson& j, double& v)
{
    // Only a JSON number is taken: a number written as text, such as "10", is refused and not
    // converted.
    if (j.ehNulo())
        v = 0;
    else if (j.tipo() == ValorJson::Tipo::Numero)
        v = j.comoNumero();
    else
        throw ValorInvalido{};
}

void leValor(const ValorJson& j, int& v)
{
    // Read as a double first, since JSON has one kind of number; a double holds each 32-bit int
    // exactly, so nothing is lost on the way. Null comes out as 0.
    double d = 0;
    leValor(j, d);
    // Tested before the cast, because converting a double outside the range of int is undefined.
    // 2.5 is refused since trunc gives 2; 3000000000 is whole but above 2147483647, so it is
    // refused too; 7.0 passes and becomes 7.
    if (d != std::trunc(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw ValorInvalido{};
    v = int(d);
}

void leValor(const ValorJson& j, zv::Currency& v)
{
    // Goes through the double reader, so null gives zero money and any kind other than a number is
    // refused.
    double d = 0;
    leValor(j, d);
    v = zv::Currency::deDouble(d);
}

void leValor(const ValorJson& j, bool& v)
{
    // Strict on the kind: 0, 1 and "true" as text are not accepted as booleans.
    if (j.ehNulo())
        v = false;
    else if (j.tipo() == ValorJson::Tipo::Booleano)
        v = j.comoBooleano();
    else
        throw ValorInvalido{};
}

void leValor(const ValorJson& j, QString& v)
{
    // The readers of dates and enum names go through this one, so for them too null is the same as
    // an empty text.
    if (j.ehNulo())
        v.clear();
    else if (j.tipo() == ValorJson::Tipo::Texto)
        v = j.comoTexto();
    else
        throw ValorInvalido{};
}

void leValor(const ValorJson& j, QDateTime& v)
{
    QString texto;
    leValor(j, texto);
    // Must come before the parsing: an empty text is no valid date and would be refused below,
    // while here it means "no date".
    if (texto.isEmpty() || texto == QLatin1StringView(DataVaziaJson)) {
        v = QDateTime();
        return;
    }
    // The fields as written, with no time-zone conversion: Z (or an offset) only marks the text.
    const QDateTime lida = QDateTime::fromString(texto, Qt::ISODateWithMs);
    // A text that is neither empty nor an ISO date is an error and does not quietly become an
    // empty date.
    if (!lida.isValid())
        throw ValorInvalido{};
    // The parsed moment may be marked as UTC or with an offset; date() and time() give its own
    // clock reading, and the rebuilt value holds that reading as local time. So 14:30:00Z becomes
    // 14:30 local time on any machine, whatever its zone.
    v = QDateTime(lida.date(), lida.time());
}

// Finds the enum value by its name's position, without regard to case: "Composto" fails at indexes
// 0 and 1, matches at 2 and returns E(2). N comes from the array itself, so a name added there is
// searched without a change here.
template <class E, std::size_t N>
E enumeracaoDe(const ValorJson& j, const char16_t* const (&nomes)[N])
{
    QString texto;
    leValor(j, texto);
    for (std::size_t i = 0; i < N; ++i)
        if (texto.compare(QStringView(nomes[i]), Qt::CaseInsensitive) == 0)
            return E(i);
    // An unknown name is refused. So is null, which was read as an empty text and matches no name:
    // an enum has no empty value to fall back on.
    throw ValorInvalido{};
}

void leValor(const ValorJson& j, TTipoComposicaoProduto& v) { v = enumeracaoDe<TTipoComposicaoProduto>(j, NomesComposicao); }
void leValor(const ValorJson& j, TTipoPessoa& v) { v = enumeracaoDe<TTipoPessoa>(j, NomesTipoPessoa); }

// Fills an entity from a JSON object, driven by the members found in the file. A field whose
// member is missing is not touched and keeps what the entity had, whereas a member present as null
// goes through its reader and is set to the empty value.
template <class T>
void leObjeto(const ValorJson& j, T& objeto)
{
    // Thrown without a name: for a nested entity the enclosing object's reader catches it and
    // reports the member that held the value.
    if (j.tipo() != ValorJson::Tipo::Objeto)
        throw ValorInvalido{};
    const Campos<T>& campos = camposDe<T>();
    // One mark per table entry, new for each call, so repeated names are counted within one object
    // and a nested entity does not affect its holder's count.
    std::vector<bool> preenchido(campos.size(), false);
    for (const MembroJson& m : j.membros()) {
        // The first field of that name not yet filled from this object; when every one of them
        // is, the last (a later repetition overwrites).
        std::ptrdiff_t alvo = -1;
        // A customer's table has its own apelido at index 2 and the person's at 37. The first
        // "apelido" stops at 2, still unfilled; the second passes 2, already filled, and stops at
        // 37; a third passes both and leaves alvo at 37, whose value it replaces.
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (m.nome.compare(campos[i].nome, Qt::CaseInsensitive) != 0)
                continue;
            // Set before the test of the mark, so that when all fields of this name are filled the
            // last match remains as the target and not -1.
            alvo = std::ptrdiff_t(i);
            if (!preenchido[i])
                break;
        }
        if (alvo < 0)
            continue;
        preenchido[std::size_t(alvo)] = true;
        // Only ValorInvalido is caught. A nested object has already turned its own into a
        // zv::Erro, which passes through here untouched, so the message names the innermost
        // member: a bad cdCidade inside endereco is reported as cdCidade, while an endereco that
        // is no object is reported as endereco.
        try {
            campos[std::size_t(alvo)].le(objeto, m.valor);
        } catch (const ValorInvalido&) {
            throw zv::Erro(mensagemLinhaInvalida(QStringLiteral("valor inválido no membro \"%1\".").arg(m.nome)));
        }
    }
}

template <class T>
void leValor(const ValorJson& j, std::optional<T>& v)
{
    // Null removes the entity, also one that was already there.
    if (j.ehNulo()) {
        v.reset();
        return;
    }
    // Read into a new object and moved in at the end: nothing of a previous value mixes with the
    // file's, and a failure midway leaves v as it was. An empty object {} gives an entity with its
    // default fields, unlike null.
    T objeto;
    leObjeto(j, objeto);
    v = std::move(objeto);
}

// The formula's entries: each one an array of code, name, reference and quantity; the whole list
// as held (its empty entries included), read back to at least the formula's usual length.
void escreveValor(EscritorJson& e, const QList<TIngredientes>& lista)
{
    // Entries are positional, with no member names, so the order of the four values here must stay
    // the one the reader uses below.
    e.iniciaVetor();
    for (const TIngredientes& i : lista) {
        e.iniciaVetor();
        e.valor(i.cdproduto);
        e.valor(i.nmProduto);
        e.valor(i.dsReferencia);
        e.valor(i.quantidade);
        e.terminaVetor();
    }
    e.terminaVetor();
}

// Reads the list as a whole. ValorInvalido carries no position, so a bad entry anywhere in it is
// reported under the list's member name, with no hint of which entry failed.
void leValor(const ValorJson& j, QList<TIngredientes>& lista)
{
    lista.clear();
    // Null is no error: it skips the entries and leaves a list made just of the blank ones added
    // below.
    if (!j.ehNulo()) {
        if (j.tipo() != ValorJson::Tipo::Vetor)
            throw ValorInvalido{};
        for (const ValorJson& item : j.itens()) {
            // The size is checked before the four fixed indexes are read, which would otherwise
            // run past a shorter entry. A longer one is refused too, not cut.
            if (item.tipo() != ValorJson::Tipo::Vetor || item.itens().size() != 4)
                throw ValorInvalido{};
            TIngredientes i;
            leValor(item.itens()[0], i.cdproduto);
            leValor(item.itens()[1], i.nmProduto);
            leValor(item.itens()[2], i.dsReferencia);
            leValor(item.itens()[3], i.quantidade);
            lista.append(i);
        }
    }
    // Blank entries fill the list up to TamanhoLista, so code that goes by position finds that
    // many. A list with 3 entries gets TamanhoLista - 3 blanks when that is positive; one already
    // as long or longer is kept whole. A formula without the member at all never gets here.
    while (lista.size() < TFormula::TamanhoLista)
        lista.append(TIngredientes{});
}

// ---- fields ----

// A field reached through its getter and setter.
template <class T, class R, class S>
Campo<T> campo(const char* nome, R (T::*get)() const, void (T::*set)(S))
{
    using V = std::remove_cvref_t<R>;
    // Both lambdas keep just a member pointer, so one table serves every object of the type. V is
    // the getter's type without const and reference, as the reader needs a plain value to fill.
    return {QLatin1StringView(nome), [get](EscritorJson& e, const T& o) { escreveValor(e, (o.*get)()); },
            [set](T& o, const ValorJson& j) {
                // Value-initialized, filled by the reader, and passed to the setter last: when the
                // reader throws, the entity's field has not been changed.
                V v{};
                leValor(j, v);
                (o.*set)(v);
            }};
}

// A field written always with the given empty value; read as any other.
template <class T, class R, class S, class V>
Campo<T> campoVazio(const char* nome, R (T::*get)() const, void (T::*set)(S), V vazio)
{
    // Starts from an ordinary field and replaces the writer alone, so a file that does carry a
    // value is still read into the entity. The type of vazio picks the escreveValor overload and
    // so the JSON kind, which the reader must accept: pass QString() for an empty text, because a
    // bare string literal would convert to bool.
    Campo<T> c = campo(nome, get, set);
    c.escreve = [vazio](EscritorJson& e, const T&) { escreveValor(e, vazio); };
    return c;
}

// The base's fields, on the base part of a descendant.
template <class D, class B>
void acrescentaBase(Campos<D>& campos, const Campos<B>& base)
{
    // Wraps each base entry in one that takes the descendant. The casts to B matter: they reach
    // the base's own field even where the descendant declares one with the same name. The
    // functions are copied into the lambdas, and the new entries go at the end, after whatever
    // campos holds.
    for (const Campo<B>& c : base)
        campos.push_back({c.nome, [f = c.escreve](EscritorJson& e, const D& o) { f(e, static_cast<const B&>(o)); },
                          [f = c.le](D& o, const ValorJson& j) { f(static_cast<B&>(o), j); }});
}

template <>
const Campos<TUnidade>& camposDe<TUnidade>()
{
    using T = TUnidade;
    // Built once, on the first call, and shared from then on; callers get a reference to it. The
    // tables below work the same way.
    static const Campos<T> c{
        campo("dsDescricaoUnidade", &T::dsDescricaoUnidade, &T::setdsDescricaoUnidade),
        campo("numero", &T::numero, &T::setnumero),
        campo("fracionado", &T::fracionado, &T::setfracionado),
        campo("unidade", &T::unidade, &T::setunidade),
    };
    return c;
}

template <>
const Campos<TGrupo>& camposDe<TGrupo>()
{
    using T = TGrupo;
    static const Campos<T> c{
        campo("codigo", &T::codigo, &T::setcodigo),
        campo("nome", &T::nome, &T::setnome),
        campo("dsAtivoVORNComanda", &T::dsAtivoVORNComanda, &T::setdsAtivoVORNComanda),
    };
    return c;
}

template <>
const Campos<TSubgrupo>& camposDe<TSubgrupo>()
{
    using T = TSubgrupo;
    static const Campos<T> c{
        campo("codigo", &T::codigo, &T::setcodigo),
        campo("nome", &T::nome, &T::setnome),
        campo("cdGrupo", &T::cdGrupo, &T::setcdGrupo),
    };
    return c;
}

template <>
const Campos<TNcm>& camposDe<TNcm>()
{
    using T = TNcm;
    // The first string is the file's format and the pointers are just where the value lives, so
    // the two may be spelled differently, as in cSTPIS and CSTPIS. The writer puts out the string
    // as it stands here. Renaming it makes files written before lose the field without an error,
    // since unknown members are skipped.
    static const Campos<T> c{
        campo("descricao", &T::descricao, &T::setdescricao),
        campo("codigo", &T::codigo, &T::setcodigo),
        campo("ncm", &T::ncm, &T::setncm),
        campo("vlTaxa", &T::vlTaxa, &T::setvlTaxa),
        campo("nrPIS", &T::nrPIS, &T::setnrPIS),
        campo("descPIS", &T::descPIS, &T::setdescPIS),
        campo("nrCOFINS", &T::nrCOFINS, &T::setnrCOFINS),
        campo("cSTPIS", &T::CSTPIS, &T::setCSTPIS),
        campo("cSTCOFINS", &T::CSTCOFINS, &T::setCSTCOFINS),
        campo("cEST", &T::CEST, &T::setCEST),
        campo("idCEST", &T::idCEST, &T::setidCEST),
        campo("dsCodigoNaturezaReceita", &T::dsCodigoNaturezaReceita, &T::setdsCodigoNaturezaReceita),
        campo("memoAdic", &T::MemoAdic, &T::setMemoAdic),
        campo("eX_IPI", &T::EX_IPI, &T::setEX_IPI),
    };
    return c;
}

template <>
const Campos<TAliquota>& camposDe<TAliquota>()
{
    using T = TAliquota;
    static const Campos<T> c{
        campo("nrReducao", &T::nrReducao, &T::setnrReducao),
        campo("vlValor", &T::vlValor, &T::setvlValor),
        campo("dsFlag", &T::dsFlag, &T::setdsFlag),
        campo("vlAliquotaReduzida", &T::vlAliquotaReduzida, &T::setvlAliquotaReduzida),
        campo("dsCodTributacao", &T::dsCodTributacao, &T::setdsCodTributacao),
    };
    return c;
}

template <>
const Campos<TFormula>& camposDe<TFormula>()
{
    using T = TFormula;
    // The one field is the ingredient list, written and read by the QList overloads above.
    static const Campos<T> c{
        campo("listaIngredientes", &T::listaIngredientes, &T::setlistaIngredientes),
    };
    return c;
}

template <>
const Campos<TEndereco>& camposDe<TEndereco>()
{
    using T = TEndereco;
    static const Campos<T> c{
        campo("dsCidade", &T::dsCidade, &T::setdsCidade),
        campo("cdMunicipio", &T::cdMunicipio, &T::setcdMunicipio),
        campo("nmLogradouro", &T::nmLogradouro, &T::setnmLogradouro),
        campo("nrNumero", &T::nrNumero, &T::setnrNumero),
        campo("dsBairro", &T::dsBairro, &T::setdsBairro),
        campo("cdCidade", &T::cdCidade, &T::setcdCidade),
        campo("dsCep", &T::dsCep, &T::setdsCep),
        campo("cdBairro", &T::cdBairro, &T::setcdBairro),
        campo("cdPessoa", &T::cdPessoa, &T::setcdPessoa),
        campo("dsComplemento", &T::dsComplemento, &T::setdsComplemento),
        campo("dsUF", &T::dsUF, &T::setdsUF),
        campo("taxaEntrega", &T::taxaEntrega, &T::settaxaEntrega),
        campo("nomePessoa", &T::nomePessoa, &T::setnomePessoa),
        campo("telefone", &T::telefone, &T::settelefone),
        campo("pontoDeReferencia", &T::pontoDeReferencia, &T::setpontoDeReferencia),
        campo("nrPedidoApp", &T::nrPedidoApp, &T::setnrPedidoApp),
        campo("cpfCnpj", &T::CpfCnpj, &T::setCpfCnpj),
    };
    return c;
}

template <>
const Campos<TPessoaFisicaJuridica>& camposDe<TPessoaFisicaJuridica>()
{
    using T = TPessoaFisicaJuridica;
    // The entry dtNascimento here is apart from the person's own of the same name: this entity is
    // a nested object, with its own table and marks.
    static const Campos<T> c{
        campo("nmContato", &T::nmContato, &T::setnmContato),
        campo("dsInscricaoEstadual", &T::dsInscricaoEstadual, &T::setdsInscricaoEstadual),
        campo("dsTelefContato", &T::dsTelefContato, &T::setdsTelefContato),
        campo("nmRazao", &T::nmRazao, &T::setnmRazao),
        campo("dsNaturalidade", &T::dsNaturalidade, &T::setdsNaturalidade),
        campo("dtNascimento", &T::dtNascimento, &T::setdtNascimento),
        campo("dsCPF", &T::dsCPF, &T::setdsCPF),
        campo("dsRamalContato", &T::dsRamalContato, &T::setdsRamalContato),
        campo("dsIdentidade", &T::dsIdentidade, &T::setdsIdentidade),
        campo("cGC", &T::CGC, &T::setCGC),
    };
    return c;
}

template <>
const Campos<TRegiao>& camposDe<TRegiao>()
{
    using T = TRegiao;
    static const Campos<T> c{
        campo("dsRegiao", &T::dsRegiao, &T::setdsRegiao),
        campo("cdRegiao", &T::cdRegiao, &T::setcdRegiao),
    };
    return c;
}

template <>
const Campos<TPessoa>& camposDe<TPessoa>()
{
    using T = TPessoa;
    // Also the base part of the supplier, manufacturer, salesman and customer tables, so a field
    // added here is written for all of them. If a descendant has a field with the same name, the
    // pair is told apart by order alone.
    static const Campos<T> c{
        campo("nome", &T::nome, &T::setnome),
        campo("codigo", &T::codigo, &T::setcodigo),
        campo("endereco", &T::endereco, &T::setendereco),
        campo("cPF_CNPJ", &T::CPF_CNPJ, &T::setCPF_CNPJ),
        campo("razaoSocial", &T::razaoSocial, &T::setrazaoSocial),
        campo("isPessoaFisica", &T::isPessoaFisica, &T::setisPessoaFisica),
        campo("tipoPessoa", &T::tipoPessoa, &T::settipoPessoa),
        campo("telefone", &T::telefone, &T::settelefone),
        campo("pessoaFisicaJuridica", &T::pessoaFisicaJuridica, &T::setpessoaFisicaJuridica),
        campo("flag", &T::flag, &T::setflag),
        campo("cdImportacao", &T::cdImportacao, &T::setcdImportacao),
        campo("apelido", &T::apelido, &T::setapelido),
        campo("ativo", &T::ativo, &T::setativo),
        campo("dtCadastro", &T::dtCadastro, &T::setdtCadastro),
        campo("dtAlteracao", &T::dtAlteracao, &T::setdtAlteracao),
        campo("dsObservacao", &T::dsObservacao, &T::setdsObservacao),
        campo("dsInscricaoEstadual", &T::dsInscricaoEstadual, &T::setdsInscricaoEstadual),
        campo("dsEmailNFE", &T::dsEmailNFE, &T::setdsEmailNFE),
        // A person in the file carries no phones: written null, and the read leaves the list
        // unloaded (the person's own getter loads it when asked).
        {QLatin1StringView("telefones"), [](EscritorJson& e, const T&) { e.valorNulo(); },
         [](T&, const ValorJson&) {}},
        campo("nomeFuncionario", &T::nomeFuncionario, &T::setnomeFuncionario),
        campo("dsEmail", &T::dsEmail, &T::setdsEmail),
        campo("formaRecebimento", &T::formaRecebimento, &T::setformaRecebimento),
        campo("dsHomePage", &T::dsHomePage, &T::setdsHomePage),
        campo("dsUsuario", &T::dsUsuario, &T::setdsUsuario),
        campo("vlComissao", &T::vlComissao, &T::setvlComissao),
        campo("dsIndIEDest", &T::dsIndIEDest, &T::setdsIndIEDest),
        campo("dsMotivo", &T::dsMotivo, &T::setdsMotivo),
        campo("dsRestricao", &T::dsRestricao, &T::setdsRestricao),
        campo("dtNascimento", &T::dtNascimento, &T::setdtNascimento),
        campo("regiao", &T::regiao, &T::setregiao),
    };
    return c;
}

template <>
const Campos<TFornecedor>& camposDe<TFornecedor>()
{
    using T = TFornecedor;
    // Built inside a lambda because the base's fields have to be appended before the table becomes
    // const.
    static const Campos<T> c = [] {
        Campos<T> c{
            campo("formaPagamento", &T::formaPagamento, &T::setformaPagamento),
            campo("tipoFreteFornecedor", &T::TipoFreteFornecedor, &T::setTipoFreteFornecedor),
            campo("descontoMaximoPessoaJuridica", &T::descontoMaximoPessoaJuridica, &T::setdescontoMaximoPessoaJuridica),
            campo("descontoMaximoPessoaFisica", &T::descontoMaximoPessoaFisica, &T::setdescontoMaximoPessoaFisica),
            campo("dsFlag", &T::dsFlag, &T::setdsFlag),
        };
        acrescentaBase(c, camposDe<TPessoa>());
        return c;
    }();
    return c;
}

template <>
const Campos<TFabricante>& camposDe<TFabricante>()
{
    // No fields of its own: a manufacturer is written and read as its person part.
    static const Campos<TFabricante> c = [] {
        Campos<TFabricante> c;
        acrescentaBase(c, camposDe<TPessoa>());
        return c;
    }();
    return c;
}

// The salesman goes as a person only: his login (user, password hash, rights, discount limit)
// stays at his branch.
template <>
const Campos<TFuncionario>& camposDe<TFuncionario>()
{
    // Just the person's entries are listed, so a login member found in a file matches no field and
    // is ignored, the same as it is left out on writing.
    static const Campos<TFuncionario> c = [] {
        Campos<TFuncionario> c;
        acrescentaBase(c, camposDe<TPessoa>());
        return c;
    }();
    return c;
}

template <>
const Campos<TFator>& camposDe<TFator>()
{
    using T = TFator;
    static const Campos<T> c{
        campo("vlFator", &T::vlFator, &T::setvlFator),
        campo("dsFator", &T::dsFator, &T::setdsFator),
        campo("idFator", &T::idFator, &T::setidFator),
        campo("diasExpiracao", &T::diasExpiracao, &T::setdiasExpiracao),
    };
    return c;
}

template <>
const Campos<TDOMTipoCliente>& camposDe<TDOMTipoCliente>()
{
    using T = TDOMTipoCliente;
    static const Campos<T> c{
        campo("codigo", &T::codigo, &T::setcodigo),
        campo("tipo", &T::tipo, &T::settipo),
    };
    return c;
}

template <>
const Campos<TCliente>& camposDe<TCliente>()
{
    using T = TCliente;
    // The 26 fields of the customer take indexes 0 to 25 and the person's follow from 26. The name
    // _dsIndIEDest differs from the person's dsIndIEDest by the underscore, so those two are not a
    // repeated pair and each is matched by its own name.
    static const Campos<T> c = [] {
        Campos<T> c{
            campo("isAtacado", &T::isAtacado, &T::setisAtacado),
            campo("descontoPercentual", &T::descontoPercentual, &T::setdescontoPercentual),
            campo("apelido", &T::apelido, &T::setapelido),
            campo("observacaoPrevenda", &T::observacaoPrevenda, &T::setobservacaoPrevenda),
            campo("dtFidelizacao", &T::dtFidelizacao, &T::setdtFidelizacao),
            campo("tipoPremioFidelizacao", &T::tioPremioFidelizacao, &T::settioPremioFidelizacao),
            campo("fator", &T::fator, &T::setfator),
            campo("tipoCliente", &T::tipoCliente, &T::settipoCliente),
            campo("vendedor", &T::vendedor, &T::setvendedor),
            campo("regiao", &T::regiao, &T::setregiao),
            campo("dsMotivo", &T::dsMotivo, &T::setdsMotivo),
            campo("restricao", &T::restricao, &T::setrestricao),
            campo("atacado", &T::atacado, &T::setatacado),
            campo("localizacao", &T::localizacao, &T::setlocalizacao),
            campo("dsPrevenda", &T::dsPrevenda, &T::setdsPrevenda),
            campo("vlDescPrazo", &T::vlDescPrazo, &T::setvlDescPrazo),
            campo("vlDescVista", &T::vlDescVista, &T::setvlDescVista),
            campo("somenteAVista", &T::somenteAVista, &T::setsomenteAVista),
            campo("faturaUnica", &T::faturaUnica, &T::setfaturaUnica),
            campo("cdMatriz", &T::cdMatriz, &T::setcdMatriz),
            campo("nrCartao", &T::nrCartao, &T::setnrCartao),
            campo("naoEmiteBoleto", &T::naoEmiteBoleto, &T::setnaoEmiteBoleto),
            campo("dsIsento", &T::dsIsento, &T::setdsIsento),
            campo("dsInscricaoMunicipal", &T::dsInscricaoMunicipal, &T::setdsInscricaoMunicipal),
            campo("_dsIndIEDest", &T::_dsIndIEDest, &T::set_dsIndIEDest),
            campo("cdTabelaPreco", &T::cdTabelaPreco, &T::setcdTabelaPreco),
        };
        // Has to come after the customer's own fields. Writer and reader both rely on this order:
        // placed first, the person's apelido, dsMotivo and regiao would take the first occurrence,
        // and files written with the present order would have the two values swapped.
        acrescentaBase(c, camposDe<TPessoa>());
        return c;
    }();
    return c;
}

template <>
const Campos<TDOMProduto>& camposDe<TDOMProduto>()
{
    using T = TDOMProduto;
    // No name repeats in this table, so a member that occurs twice in a product simply overwrites
    // the first value. The entries made with campoVazio ignore the product's value on writing, so
    // a product written and read back comes with those fields empty even if they were set before.
    static const Campos<T> c{
        campo("nrQtdReal", &T::nrQtdReal, &T::setnrQtdReal),
        campo("cdProduto", &T::cdProduto, &T::setcdProduto),
        campo("nrQtdContab", &T::nrQtdContab, &T::setnrQtdContab),
        campo("dsAtivo", &T::dsAtivo, &T::setdsAtivo),
        campo("tipoComposicao", &T::tipoComposicao, &T::settipoComposicao),
        campo("vlPreco", &T::vlPreco, &T::setvlPreco),
        campo("descricao", &T::descricao, &T::setdescricao),
        campo("referenciaFabrica", &T::referenciaFabrica, &T::setreferenciaFabrica),
        campo("codigoBarras", &T::codigoBarras, &T::setcodigoBarras),
        campo("unidade", &T::unidade, &T::setunidade),
        campo("prateleira", &T::prateleira, &T::setprateleira),
        campo("descricaoNota", &T::descricaoNota, &T::setdescricaoNota),
        campo("referenciaInterna", &T::referenciaInterna, &T::setreferenciaInterna),
        campo("vlPrecoNovo", &T::vlPrecoNovo, &T::setvlPrecoNovo),
        campo("vlAtacado", &T::vlAtacado, &T::setvlAtacado),
        campo("vlAtacadoNovo", &T::vlAtacadoNovo, &T::setvlAtacadoNovo),
        campo("valorMarkupA", &T::ValorMarkupA, &T::setValorMarkupA),
        campo("valorMarkupV", &T::ValorMarkupV, &T::setValorMarkupV),
        campo("valorCompra", &T::ValorCompra, &T::setValorCompra),
        campo("nrCustoFinal_v", &T::nrCustoFinal_v, &T::setnrCustoFinal_v),
        campo("nrCustoFinal_a", &T::nrCustoFinal_a, &T::setnrCustoFinal_a),
        campo("isFracionado", &T::isFracionado, &T::setisFracionado),
        campo("especificacao", &T::especificacao, &T::setespecificacao),
        campo("margTeorica", &T::margTeorica, &T::setmargTeorica),
        campo("vlCompra", &T::vlCompra, &T::setvlCompra),
        campo("nrOutrosImpostos", &T::nrOutrosImpostos, &T::setnrOutrosImpostos),
        campo("nrIcms", &T::nrIcms, &T::setnrIcms),
        campo("nrCustoFixo", &T::nrCustoFixo, &T::setnrCustoFixo),
        campo("nrCustoAquisicao", &T::nrCustoAquisicao, &T::setnrCustoAquisicao),
        campo("ncm", &T::ncm, &T::setncm),
        campo("cst", &T::cst, &T::setcst),
        campo("nrMargem", &T::nrMargem, &T::setnrMargem),
        campo("nrMargemAtacado", &T::nrMargemAtacado, &T::setnrMargemAtacado),
        campo("dsSituacaoTributaria", &T::dsSituacaoTributaria, &T::setdsSituacaoTributaria),
        campo("nrCustoFinal_V_Antes", &T::nrCustoFinal_V_Antes, &T::setnrCustoFinal_V_Antes),
        campo("nrCustoFinal_A_Antes", &T::nrCustoFinal_A_Antes, &T::setnrCustoFinal_A_Antes),
        campo("nrIcmsVenda", &T::nrIcmsVenda, &T::setnrIcmsVenda),
        campo("mVAST", &T::MVAST, &T::setMVAST),
        campo("mVASTRET", &T::MVASTRET, &T::setMVASTRET),
        campo("flagMVAST", &T::FlagMVAST, &T::setFlagMVAST),
        campo("nrRedIcmsCompra", &T::nrRedIcmsCompra, &T::setnrRedIcmsCompra),
        campo("dtCompra", &T::dtCompra, &T::setdtCompra),
        campo("dtCadastro", &T::dtCadastro, &T::setdtCadastro),
        campo("nrIPI", &T::nrIPI, &T::setnrIPI),
        campo("nrIcmsSub", &T::nrIcmsSub, &T::setnrIcmsSub),
        campo("dsCFOPD", &T::dsCFOPD, &T::setdsCFOPD),
        campo("dsCFOPF", &T::dsCFOPF, &T::setdsCFOPF),
        campo("dsCFOPEntF", &T::dsCFOPEntF, &T::setdsCFOPEntF),
        campo("dsCFOPEntD", &T::dsCFOPEntD, &T::setdsCFOPEntD),
        campo("nrFrete", &T::nrFrete, &T::setnrFrete),
        campo("nrQtdMaxima", &T::nrQtdMaxima, &T::setnrQtdMaxima),
        campo("nrQtdMinima", &T::nrQtdMinima, &T::setnrQtdMinima),
        campo("nrPeso", &T::nrPeso, &T::setnrPeso),
        campo("nrPesoBruto", &T::nrPesoBruto, &T::setnrPesoBruto),
        campo("dsEmbalagem", &T::dsEmbalagem, &T::setdsEmbalagem),
        campo("vlCustoMedio", &T::vlCustoMedio, &T::setvlCustoMedio),
        campo("cdClassificacaoFiscal", &T::cdClassificacaoFiscal, &T::setcdClassificacaoFiscal),
        campo("dISTRED", &T::DISTRED, &T::setDISTRED),
        campo("subgrupo", &T::Subgrupo, &T::setSubgrupo),
        campo("grupo", &T::Grupo, &T::setGrupo),
        campo("fornecedor", &T::Fornecedor, &T::setFornecedor),
        campo("fabricante", &T::Fabricante, &T::setFabricante),
        campo("vlCustoAvulso", &T::vlCustoAvulso, &T::setvlCustoAvulso),
        campo("nrMargem_A_Antes", &T::nrMargem_A_Antes, &T::setnrMargem_A_Antes),
        campo("nrMarkup_V_Antes", &T::nrMarkup_V_Antes, &T::setnrMarkup_V_Antes),
        campo("vlCompra_Antes", &T::vlCompra_Antes, &T::setvlCompra_Antes),
        campo("nrMargem_V_Antes", &T::nrMargem_V_Antes, &T::setnrMargem_V_Antes),
        campo("nrMarkup_A_Antes", &T::nrMarkup_A_Antes, &T::setnrMarkup_A_Antes),
        campo("dsPromocao", &T::dsPromocao, &T::setdsPromocao),
        campo("atacadoPromocao", &T::AtacadoPromocao, &T::setAtacadoPromocao),
        campo("precoPromocao", &T::PrecoPromocao, &T::setPrecoPromocao),
        campo("dsOcultarLote", &T::dsOcultarLote, &T::setdsOcultarLote),
        campo("dtFimPromocaoAtacado", &T::dtFimPromocaoAtacado, &T::setdtFimPromocaoAtacado),
        campo("dtInicioPromocaoAtacado", &T::dtInicioPromocaoAtacado, &T::setdtInicioPromocaoAtacado),
        campo("dsPromocaoAtacado", &T::dsPromocaoAtacado, &T::setdsPromocaoAtacado),
        campo("dtFimPromocao", &T::dtFimPromocao, &T::setdtFimPromocao),
        campo("dtInicioPromocao", &T::dtInicioPromocao, &T::setdtInicioPromocao),
        campo("aliquota", &T::aliquota, &T::setaliquota),
        campo("impressoraComanda", &T::impressoraComanda, &T::setimpressoraComanda),
        campo("codPedidoOnline", &T::codPedidoOnline, &T::setcodPedidoOnline),
        // The sync table's marks of the exporting branch, and three fields the exporting load
        // never fills: the file always carries them empty.
        campoVazio("flag", &T::flag, &T::setflag, QString()),
        campoVazio("cdImportacao", &T::cdImportacao, &T::setcdImportacao, 0),
        campo("aliquotaIPI", &T::aliquotaIPI, &T::setaliquotaIPI),
        campo("nrQtdAtacarejo", &T::nrQtdAtacarejo, &T::setnrQtdAtacarejo),
        campo("nrDiasValidade", &T::nrDiasValidade, &T::setnrDiasValidade),
        campo("cEAN", &T::cEAN, &T::setcEAN),
        campo("formula", &T::formula, &T::setformula),
        campo("dsTIPO_ITEM", &T::dsTIPO_ITEM, &T::setdsTIPO_ITEM),
        campo("pesoVariado", &T::PesoVariado, &T::setPesoVariado),
        campoVazio("dsIPPT", &T::dsIPPT, &T::setdsIPPT, QString()),
        campoVazio("descontoItemOS", &T::descontoItemOS, &T::setdescontoItemOS, false),
        campo("dsCaminho", &T::dsCaminho, &T::setdsCaminho),
        campoVazio("codANP", &T::codANP, &T::setcodANP, QString()),
    };
    return c;
}

// Gives the text of one object, with a new writer for each call, so nothing carries over between
// lines.
template <class T>
QByteArray paraJson(const T& objeto)
{
    EscritorJson e;
    escreveObjeto(e, objeto);
    return e.texto();
}

// Parses one line and fills a new entity, so members missing from the line keep the values a newly
// made T has. When a member is refused the exception leaves before the return and the half-filled
// object is dropped.
template <class T>
T deJson(const QByteArray& linha)
{
    const ValorJson j = leLinhaJson(linha);
    T objeto;
    leObjeto(j, objeto);
    return objeto;
}

} // namespace

// The templates above are local to this file; these four functions are the way in for other code
// and fix the two entities a line can hold.
QByteArray produtoParaJson(const TDOMProduto& produto)
{
    return paraJson(produto);
}

QByteArray clienteParaJson(const TCliente& cliente)
{
    return paraJson(cliente);
}

// A member with a value of the wrong kind ends the read with a zv::Erro naming it. A missing or
// unknown member does not.
TDOMProduto produtoDeJson(const QByteArray& linha)
{
    return deJson<TDOMProduto>(linha);
}

// Reads the repeated names back in the order clienteParaJson writes them, the customer's value
// first and the person's second.
TCliente clienteDeJson(const QByteArray& linha)
{
    return deJson<TCliente>(linha);
}

} // namespace zv::filiais
