#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The filters of the service-call reports, as the registers' print pages fill them.
namespace zv::chamadostecnicos {

// Both ends included; compared with the call date unless a filter says otherwise.
struct PeriodoChamados {
    QDate inicio;
    QDate fim;
};

// "Situação" of the print pages: "Todos" (cancelled calls too), "Abertos" (status "A"),
// "Fechados"/"Baixados" (status "F").
enum class SituacaoRelatorio { Todos, Abertos, Fechados };

// The kind of call: "P" preventive, "C" corrective, "R" remote, "G" warranty.
enum class TipoChamadoFiltro { Todos, Preventivo, Corretivo, Remoto, Garantia };

// ---- Reports of the plain register ----

// The call sheet ("Impressâo de Chamado"): half page (40, 213 × 149,5 mm) or full page (80,
// 213 × 235,8 mm). Without "Gera financeiro?" the visit-fee captions are empty.
enum class FolhaChamado { Meia = 40, Inteira = 80 };
struct FiltroFichaChamado {
    int cdChamado = 0;
    FolhaChamado folha = FolhaChamado::Inteira;
    bool geraFinanceiro = false;
};

// The call list ("Relatório de Chamdos") by the print page's option.
enum class OpcaoRelChamados { Cliente, Tecnico, ClienteTecnico, TipoClienteVisitados, Todos };
struct FiltroRelChamados {
    OpcaoRelChamados opcao = OpcaoRelChamados::Todos;
    PeriodoChamados periodo;
    SituacaoRelatorio situacao = SituacaoRelatorio::Todos;
    int cdCliente = 0;           // "Cliente", "Cliente / Técnico"
    QString nmCliente;
    int cdTecnico = 0;           // "Técnico", "Cliente / Técnico"
    QString nmTecnico;
    QList<int> tiposCliente;     // "Tipo Cliente Visitados": the ticked types' codes (none: no call)
    QString primeiroTipo;        // the first ticked type's name, for the filter line
};

// Active customers of the ticked types without a call in the period ("Relatório de clientes não
// visitados"), with their latest call by arrival date. No type ticked: no customer.
struct FiltroNaoVisitados {
    PeriodoChamados periodo;
    QList<int> tiposCliente;
};

// ---- Reports of the register with e-mail ----

// The call listing of the print page ("Cliente", "Técnico", "Cliente / Técnico"); a code left
// empty ("<<TODOS>>" chosen) adds no condition. The names are the name lists' texts.
enum class OpcaoListagemEmail { Cliente, Tecnico, ClienteTecnico };
struct FiltroListagemEmail {
    OpcaoListagemEmail opcao = OpcaoListagemEmail::Cliente;
    PeriodoChamados periodo;
    SituacaoRelatorio situacao = SituacaoRelatorio::Todos;
    TipoChamadoFiltro tipo = TipoChamadoFiltro::Todos;
    std::optional<int> cdCliente;
    QString nmCliente;
    std::optional<int> cdTecnico;
    QString nmTecnico;
};

// The printout of the list page ("Listagem dos chamados"): the list page's own filters.
enum class SituacaoLista { Todos, Abertos, Baixados, Cancelados };
enum class ClasseCliente { Todos, Privado, Publico }; // "Privado": kind "I"; "Público": any other
enum class CampoFiltroLista { Todos, NumeroChamado, Tecnico };
struct FiltroListaChamados {
    PeriodoChamados periodo;     // "Baixados" compares the departure date, the others the call date
    SituacaoLista situacao = SituacaoLista::Abertos;
    QString nmCliente;           // empty: "(Todos)"; else the customers whose name starts with it
    ClasseCliente classe = ClasseCliente::Todos;
    TipoChamadoFiltro tipo = TipoChamadoFiltro::Todos;
    CampoFiltroLista campo = CampoFiltroLista::Todos;
    QString texto;               // the filter text: number or technician name starting with it
};

} // namespace zv::chamadostecnicos
