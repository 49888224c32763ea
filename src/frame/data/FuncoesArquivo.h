#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>

// The program's small local files: the error log, the INI files, the start-up timing log, and a
// few facts about the workstation and its files. Everything lives in the program folder, except
// the instance lock and the Quillon.ini that records the databases of running copies, which live
// in the workstation's folder every copy sees (zv::pastas::estacao()).

// Appends one entry to the error log (<executable name>.log): the four texts joined by " | ",
// then a line of 84 dashes. Callers pass the server date and time already joined as text 1.
void GravaLogErro(const QString& texto1, const QString& texto2, const QString& texto3, const QString& texto4);
// The usual entry of a failing save: server date and time, the logged-in user, the failing
// handler's "Class.Method" and the message. Never throws (a log that cannot be written is skipped).
void RegistraErro(const QString& classeMetodo, const QString& mensagem);
// Path of the error log.
QString CaminhoLogErro();

// ConfSQL.ini keeps this workstation's connection string ([BD] Path) and the catalogue server's
// password ([NUVEM] Senha) encrypted with the secrets key (zv::segredos); files written before
// hold them scrambled with the key built into the program, which is still read, and
// RecifraConfSQL rewrites them encrypted. The file is readable by its owner only.

// A stored connection string restored (encrypted or in the old scrambled form); empty when it
// does not restore.
QString RestauraConexaoConfSQL(const QString& guardada);
// The connection string of ConfSQL.ini, restored; empty when the file or the key is missing.
QString LeConexaoConfSQL();
// The catalogue server's password of ConfSQL.ini ([NUVEM] Senha), restored.
QString LeSenhaNuvemConfSQL();
// What ConfSQL.ini holds: no file, a file that cannot be read, no connection in it, a text that
// does not restore to a connection naming a database, a connection encrypted with a key this
// workstation does not have, or a usable connection (put in `conexao`).
enum class EstadoConfSQL { Ausente, Ilegivel, Vazio, Invalido, OutraChave, Valido };
EstadoConfSQL VerificaConfSQL(QString& conexao);
// Writes the connection string encrypted into ConfSQL.ini (the first write on a workstation
// without a key makes one, see zv::segredos). Throws zv::Erro when the key or the file is unusable.
void GravaConexaoConfSQL(const QString& conexao);
// Rewrites encrypted what ConfSQL.ini still holds in the old scrambled form: the connection
// (only when it restores to a usable one) and [NUVEM] Senha. Answers whether it rewrote anything;
// a failure is logged and leaves the file as it was.
bool RecifraConfSQL();

QString LeIniQuillon(const QString& secao, const QString& chave, const QString& padrao = {});
void GravaIniQuillon(const QString& secao, const QString& chave, const QString& valor);
// Whether an installation's identity (Campo_19, compared upper-cased) is listed in a Quillon.ini
// key holding identities separated by commas or semicolons: how the few features made for one
// installation are switched on. An empty identity is never listed.
bool InstalacaoListada(const QString& secao, const QString& chave, const QString& identidade);
void GravaIni(const QString& secao, const QString& chave, const QString& valor, const QString& arquivo);
// The workstation's Quillon.ini with the databases of the running copies (BANCO_EM_USO_1/2),
// in the workstation's folder.
QString CaminhoQuillonEstacao();
// The instance lock files beside it (a workstation-wide lock in place of a named mutex): every
// running copy holds one, vaga 1 ("Vorn.lock") or 2, for its whole run.
QString CaminhoTravaInstancia(int vaga = 1);

// Databases are recorded by their identity (zv::db::ParametrosConexao::identidade: the SQLite
// file's canonical path, or server, port and database), so two files of the same name in two
// folders are two databases, and one file reached by two paths is one.
// How many running copies are recorded: 0 when no other copy of the program runs on this
// workstation (the first call of a copy takes a free instance lock and finds no other taken),
// otherwise 1 or 2 from BANCO_EM_USO_1/BANCO_EM_USO_2 of the workstation's Quillon.ini. Any error
// answers 0.
int VerificaBancoEmUso();
// Records this copy's database: with 0 copies under BANCO_EM_USO_1 (and empties BANCO_EM_USO_2),
// with 1 under BANCO_EM_USO_2. Errors are ignored.
void RegistraBancoEmUso(int instancias, const QString& identidade);
// True when the database is recorded under BANCO_EM_USO_1 or BANCO_EM_USO_2.
bool BancoJaEmUso(const QString& identidade);
// Removes this copy's database from the record at program end; nothing when this copy never
// recorded it (a copy refused at start leaves the running copies' record alone).
void GravaBancoEmUso(const QString& identidade);
// Gives the instance lock back and forgets this copy's record (program end; tests between cases).
void LiberaTravaInstancia();

// Name of the database a connection string reaches.
QString NomeBancoDados(const QString& conexao);
// True when this workstation hosts the database server of ConfSQL.ini.
bool EhServidor();
QString NomeComputador();
QString NomeMaquina();

// Start-up timing log Inicializacao_Vorn.txt.
void IniciaCronometro(std::int64_t& tick);
void GravaTempoInicializacao(std::int64_t inicio, const QString& etapa);
void CriaLogInicializacao();

// Last-write moment of a file; 01/01/1999 when it cannot be read.
QDateTime DataArquivo(const QString& arquivo);
// Size in MB (bytes / 1024 / 1024); throws when the file cannot be opened.
double TamanhoArquivoMB(const QString& arquivo);
